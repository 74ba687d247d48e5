// The links of the consent popup's text: a tap on a link's area opens its page. The one link
// the game knows is "privacypolicy", the publisher's privacy policy (an address from the
// framework's settings, asked for at the tap), opened in the system browser.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerClickHandler.h"

namespace engine {
class RectTransform;
}

namespace ZarvoGames::GDPR {

class CustomConsentDialogLinkHandler : public ZGBehaviour, public engine::PointerClickHandler {
 public:
  static constexpr const char* PrivacyPolicyLink = "privacypolicy";

  struct Link {
    std::string id;
    engine::Ref<engine::RectTransform> area;  // where the link's words stand in the text
  };
  // Set in the scene.
  std::vector<Link> links;
  std::function<std::string()> privacyPolicyUrl;

  // The link under a point of the output (pixels, origin bottom left); null when none.
  const Link* LinkAt(engine::Vec2 screenPixels) const;
  void OnPointerClick(engine::PointerEventData& e) override;
};

}  // namespace ZarvoGames::GDPR
