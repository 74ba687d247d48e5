/*
 * Puts the widget in its fixed "on" look, turning the button off and skipping whichever of the
 * four references is unset.
 */
#include "views/economy/GeneralManagerHandler.h"

#include "engine/ui/Button.h"

namespace ZarvoGames::Economy {

void GeneralManagerHandler::ActivateManager() {
  if (engine::Button* button = currentButton.Get()) button->SetInteractable(false);
  if (engine::Image* image = background.Get()) image->SetSprite(backgroundOn);
  if (engine::Image* image = icon.Get()) image->SetSprite(iconOn);
  if (engine::Label* label = statusText.Get()) label->SetText(OnText);
}

}  // namespace ZarvoGames::Economy
