#include "views/MainMenuUIHandler.h"

#include "model/EventDelegateManager.h"
#include "model/tutorial/TutorialManager.h"
#include "views/MenuFadeHandler.h"

namespace ZarvoGames {

void MainMenuUIHandler::Start() {
  BaseUIHandler::Start();
  // The tutorial's guide greets a new player instead; the title would only say it twice.
  if (Tutorial::TutorialManager::Instance() && Tutorial::TutorialManager::IsTutorialInProgress()) {
    if (MenuFadeHandler* fade = menuFade()) fade->Disappear(true);
    return;
  }
  if (EventDelegateManager* hub = EventDelegateManager::Instance())
    Listen(hub->OnInitialTouch, [this] {
      if (MenuFadeHandler* fade = menuFade()) fade->Disappear(false);
    });
  if (MenuFadeHandler* fade = menuFade()) fade->Appear(0, true);
}

}  // namespace ZarvoGames
