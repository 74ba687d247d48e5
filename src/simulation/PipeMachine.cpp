/*
 * Moves the pipe's body by a normalized position t that the base class's step value drives,
 * reversing the stroke at both ends.
 */
#include "simulation/PipeMachine.h"

#include <cmath>

#include "common/EaseFunctionHelper.h"

namespace ZarvoGames {

namespace {
// With speedMultiplier 0.26 this is 8.84 per second, so a full stroke takes about 0.11 s at
// MinusFactor 1.
constexpr float kTapSlide = 2 * 17;    // times speedMultiplier: t per second of a tapped stroke
constexpr float kLowestBody = -3.4f;  // the pipe's own bottom height
}  // namespace

void PipeMachine::Init() { minPositionBody = kLowestBody; }

void PipeMachine::MachineMovement() {
  t += StepValue(multiplier * speedMultiplier, speedMultiplier * kTapSlide);
  if (t < 0) {
    t = 0;
    ReachBottom(AudioTypes::Machine3Stop);
  } else if (t > 1) {
    t = 1;
    ReachTop(AudioTypes::Machine3Start, kStartSoundFloor);
  }
  const float e = pressTap ? t : EaseFunctionHelper::EaseOutCirc(t);
  if (bodyPart) bodyPart->transform()->SetLocalPosition({0, minPositionBody + (maxPositionBody - minPositionBody) * e, 0});
}

// Leaves minPositionBody alone, unlike the press, so the height set in Init holds.
void PipeMachine::UpdateMachineSize() {
  const float s = std::sqrt(GetMachineSize());
  if (bottomCrasher) bottomCrasher->SetLocalScale({s, s, s});
}

}  // namespace ZarvoGames
