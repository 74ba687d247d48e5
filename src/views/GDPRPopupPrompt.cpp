/*
 * Shows the consent popup and passes its close on to the caller's callback; when no popup can be
 * shown, Show returns false and the callback is dropped.
 */
#include "views/GDPRPopupPrompt.h"

#include "views/PopupGDPR.h"
#include "views/PopupManager.h"

namespace ZarvoGames::Popup {

bool GDPRPopupPrompt::Show(std::function<void()> accepted) {
  PopupManager* popups = PopupManager::Instance();
  PopupGDPR* popup = popups ? popups->Show<PopupGDPR>() : nullptr;
  if (!popup) return false;
  popup->OnClose.Add([accepted = std::move(accepted)](PopupBase*) {
    if (accepted) accepted();
  });
  return true;
}

}  // namespace ZarvoGames::Popup
