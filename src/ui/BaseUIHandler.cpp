#include "ui/BaseUIHandler.h"

namespace ZarvoGames {

engine::CanvasGroup* BaseUIHandler::cg() {
  if (!_cg) _cg = gameObject()->GetComponent<engine::CanvasGroup>();
  return _cg.Get();
}

void BaseUIHandler::Start() {
  if (engine::CanvasGroup* group = cg()) group->SetAlpha(1);
}

}  // namespace ZarvoGames
