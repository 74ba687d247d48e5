#include "framework/gdpr/CustomConsentDialogLinkHandler.h"

#include "engine/core/Log.h"
#include "engine/system/UrlOpener.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames::GDPR {

const CustomConsentDialogLinkHandler::Link* CustomConsentDialogLinkHandler::LinkAt(engine::Vec2 screenPixels) const {
  for (const Link& link : links)
    if (const engine::RectTransform* area = link.area.Get(); area && area->ContainsScreenPoint(screenPixels))
      return &link;
  return nullptr;
}

void CustomConsentDialogLinkHandler::OnPointerClick(engine::PointerEventData& e) {
  const Link* link = LinkAt(e.position);
  if (!link) return;
  if (link->id != PrivacyPolicyLink) {
    engine::Log::Debug("imbroken");
    return;
  }
  // The page opens under the game's name as its title where the browser shows one.
  if (privacyPolicyUrl) engine::UrlOpener::Current().Open(privacyPolicyUrl());
}

}  // namespace ZarvoGames::GDPR
