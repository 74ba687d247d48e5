/*
 * Makes the screen opaque through the base class, then starts its appearance.
 */
#include "ui/InGameUIHandler.h"

#include "ui/MenuFadeHandler.h"

namespace ZarvoGames {

void InGameUIHandler::Start() {
  BaseUIHandler::Start();
  if (MenuFadeHandler* fade = menuFade()) fade->Appear(0, false);
}

}  // namespace ZarvoGames
