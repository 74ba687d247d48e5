/*
 * Shows the menu at start and hides it on the hub's initial touch; without a hub it stays until
 * something else hides it.
 */
#include "ui/MainMenuUIHandler.h"

#include "game/EventDelegateManager.h"
#include "ui/MenuFadeHandler.h"

namespace ZarvoGames {

void MainMenuUIHandler::Start() {
  BaseUIHandler::Start();
  if (EventDelegateManager* hub = EventDelegateManager::Instance())
    Listen(hub->OnInitialTouch, [this] {
      if (MenuFadeHandler* fade = menuFade()) fade->Disappear(false);
    });
  if (MenuFadeHandler* fade = menuFade()) fade->Appear(0, true);
}

}  // namespace ZarvoGames
