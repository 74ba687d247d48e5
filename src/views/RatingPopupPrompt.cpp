/*
 * Offers the rating prompt only where the scene has a popup manager with a PopupRating template.
 */
#include "views/RatingPopupPrompt.h"

#include "views/PopupManager.h"
#include "views/PopupRating.h"

namespace ZarvoGames::Popup {

bool RatingPopupPrompt::IsAvailable() const {
  const PopupManager* popups = PopupManager::Instance();
  return popups && popups->ContainsPopup<PopupRating>();
}

void RatingPopupPrompt::Show(std::function<void()> onOk) {
  PopupManager* popups = PopupManager::Instance();
  PopupRating* popup = popups ? popups->Show<PopupRating>() : nullptr;
  // If no popup could be made, onOk is dropped without being called.
  if (popup && onOk) popup->OnOkButtonPressed.Add(std::move(onOk));
}

}  // namespace ZarvoGames::Popup
