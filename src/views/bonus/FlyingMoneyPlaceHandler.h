// Every 60 to 70 seconds of game time, while a rewarded video is ready and no tutorial runs, a
// bundle of money is let fall across the screen as a child of this object.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace ZarvoGames::Bonus {

class FlyingMoneyPlaceHandler : public engine::Component {
 public:
  static constexpr float kMinSeconds = 60, kMaxSeconds = 70;

  engine::Template flyingMoneyPrefab;  // a FlyingMoneyButtonHandler at its root

  // The last drawn wait.
  float NextWait() const { return nextWait; }

  void Start() override { StartRoutine(CreateBundles()); }

 private:
  engine::Routine CreateBundles();
  float nextWait = 0;
};

}  // namespace ZarvoGames::Bonus
