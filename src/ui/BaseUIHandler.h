// Base of a screen's own component: the screen's MenuFadeHandler tells it when its
// appearance and disappearance start and complete.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace ZarvoGames {

class MenuFadeHandler;

class BaseUIHandler : public ZGBehaviour {
 public:
  // The canvas group on the same object, looked up on first use.
  engine::CanvasGroup* cg();
  // The screen's MenuFadeHandler on the same object, looked up on first use. Every screen's
  // own handler shows and hides itself through it, so it is kept here once.
  MenuFadeHandler* menuFade();

  virtual void AppearStarted() {}
  virtual void AppearCompleted() {}
  virtual void DisappearStarted() {}
  virtual void DisappearCompleted() {}

  // A screen starts fully opaque; its fade elements do the hiding and showing.
  void Start() override;

 private:
  engine::Ref<engine::CanvasGroup> _cg;
  engine::Ref<MenuFadeHandler> _menuFade;
};

}  // namespace ZarvoGames
