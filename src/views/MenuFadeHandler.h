// Shows and hides one screen: asks every fade element on the screen's object to animate
// and tells the screen's BaseUIHandler when the animation has started and completed.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "views/BaseUIHandler.h"
#include "views/UIFadeBase.h"

namespace ZarvoGames {

class MenuFadeHandler : public ZGBehaviour {
 public:
  // Activates the screen; returns the seconds until every element has appeared.
  float Appear(float initialDelay, bool isInstant);
  // Returns the seconds until every element has gone; the screen is then deactivated.
  float Disappear(bool isInstant);

  void OnMenuFadeIn();
  void OnMenuFadeOut();

  const std::vector<UIFadeBase*>& uiFadeElements();
  BaseUIHandler* baseUI();

  void Start() override;
  void OnDisable() override { pending_ = 0; }  // its routines end with it

 private:
  void InitializeFadeElements();
  // One pending completion at a time: a new Appear or Disappear replaces the old one, so a
  // late fade-out cannot hide a screen that has been shown again.
  void CancelPending();
  engine::Routine CallAfter(float seconds, bool fadeIn);

  std::vector<UIFadeBase*> _uiFadeElements;
  engine::Ref<BaseUIHandler> _baseUI;
  bool isFadeElementsInitialized = false;
  engine::RoutineId pending_ = 0;
};

}  // namespace ZarvoGames
