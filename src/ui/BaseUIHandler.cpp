/*
 * Finds the screen's canvas group and fade handler on demand and caches them; a lookup that found
 * nothing is repeated at the next call.
 */
#include "ui/BaseUIHandler.h"

#include "ui/MenuFadeHandler.h"

namespace ZarvoGames {

engine::CanvasGroup* BaseUIHandler::cg() {
  if (!_cg) _cg = gameObject()->GetComponent<engine::CanvasGroup>();
  return _cg.Get();
}

MenuFadeHandler* BaseUIHandler::menuFade() {
  if (!_menuFade) _menuFade = gameObject()->GetComponent<MenuFadeHandler>();
  return _menuFade.Get();
}

void BaseUIHandler::Start() {
  if (engine::CanvasGroup* group = cg()) group->SetAlpha(1);
}

}  // namespace ZarvoGames
