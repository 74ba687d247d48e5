// The consent request as the game shows it: the consent popup through the scene's popup
// manager; the popup's close (only its OK closes it) is the acceptance.
#pragma once
#include <functional>

#include "framework/gdpr/ConsentPrompt.h"

namespace ZarvoGames::Popup {

class GDPRPopupPrompt : public GDPR::ConsentPrompt {
 public:
  bool Show(std::function<void()> accepted) override;
};

}  // namespace ZarvoGames::Popup
