// Base of a screen's own component: the screen's MenuFadeHandler tells it when its
// appearance and disappearance start and complete.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace ZarvoGames {

class BaseUIHandler : public ZGBehaviour {
 public:
  // The canvas group on the same object, looked up on first use.
  engine::CanvasGroup* cg();

  virtual void AppearStarted() {}
  virtual void AppearCompleted() {}
  virtual void DisappearStarted() {}
  virtual void DisappearCompleted() {}

  // A screen starts fully opaque; its fade elements do the hiding and showing.
  void Start() override;

 private:
  engine::Ref<engine::CanvasGroup> _cg;
};

}  // namespace ZarvoGames
