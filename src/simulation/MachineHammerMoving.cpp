/*
 * Turns the base class's step value into a hammer angle: t moves, is clamped at either end, where
 * the stroke reverses, and then sets the pivot.
 */
#include "simulation/MachineHammerMoving.h"

#include <cmath>

#include "common/EaseFunctionHelper.h"

namespace ZarvoGames {

namespace {
constexpr float kTapSwing = 2 * 15;  // times speedMultiplier: t per second of a tapped swing
}

void MachineHammerMoving::Init() {
  t = 1;
  isGoingDown = true;
  if (hammerRoot) hammerRoot->SetLocalEulerAngles({0, 0, maximumRotation});
}

void MachineHammerMoving::MachineMovement() {
  // A MinusFactor of 0 or below makes the step minus infinity; the clamp below turns that into 0.
  t += StepValue(speedMultiplier, speedMultiplier * kTapSwing);
  if (t < 0) {
    t = 0;
    ReachBottom(AudioTypes::Machine2Stop);
  } else if (t > 1) {
    t = 1;
    ReachTop(AudioTypes::Machine2Start, kStartSoundFloor);
  }
  // ReachBottom has cleared pressTap by now, so the climb after a tap is eased.
  const float e = pressTap ? t : EaseFunctionHelper::EaseOutCubic(t);
  if (hammerRoot) hammerRoot->SetLocalEulerAngles({0, 0, minimumRotation + (maximumRotation - minimumRotation) * e});
}

void MachineHammerMoving::UpdateMachineSize() {
  const float s = std::sqrt(GetMachineSize());
  if (bottomCrasher) bottomCrasher->SetLocalScale({s, s, s});
}

}  // namespace ZarvoGames
