// A bundle of money drifting down the screen, swinging from side to side. A tap plays a
// rewarded video; watched to the end, it opens the claim popup with a reward scaled to the
// player's economy and the bundle goes.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

namespace ZarvoGames::Bonus {

class FlyingMoneyButtonHandler : public ZGBehaviour {
 public:
  static constexpr const char* RewardedPlacement = "flying_cash";
  static constexpr float destroyPositionY = -1000.0f;
  static constexpr float kFallSeconds = 20;
  static constexpr float kSwingSpeed = 250;  // canvas units a second

  engine::AnimationCurve fallCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  // Bound to the bundle's button.
  void OnButtonTap();
  // The money a claimed bundle pays: the larger of the owned products' revenue times 0.9 to 4.5
  // and the next product's price over 5 to 8, in single precision.
  static double RewardAmount();
  // Pays nothing itself: opens the claim popup with the reward, which pays when it closes.
  static void GrantReward();

  bool IsDestroyed() const { return isDestroyed; }
  float SwingTarget() const { return target.x; }

  void Start() override;

 private:
  void Swing();
  void Remove();

  engine::Vec3 target;
  bool isDestroyed = false;
  bool isVideoShowing = false;
};

}  // namespace ZarvoGames::Bonus
