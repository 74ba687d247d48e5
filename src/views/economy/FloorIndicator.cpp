/*
 * Shows a floor's number, pulses on request and reports taps. Init has to set the number first, as
 * taps are reported by it. The pulse has no end of its own: ChangeAnimState, a new ScaleUpDown or
 * CleanUp kills it by pulseId.
 */
#include "views/economy/FloorIndicator.h"

#include "engine/core/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Label.h"
#include "simulation/sound/SoundManager.h"

namespace ZarvoGames::Economy {

namespace {
constexpr float kPulseTime = 0.2f;
constexpr float kPulseScale = 1.1f;
}  // namespace

FloorIndicator::FloorIndicator() {
  // Numbers the instances so that each has its own id, "1ScaleUpDown", "2ScaleUpDown", and killing
  // one pulse leaves the others running.
  static int nextInstance = 0;
  pulseId = std::to_string(++nextInstance) + "ScaleUpDown";
}

void FloorIndicator::Init(int floorNo) {
  floorNumber = floorNo;
  if (floorText) floorText->SetText(std::to_string(floorNo));
}

void FloorIndicator::ChangeAnimState(int state) {
  engine::Tweener::Current().Kill(pulseId);
  if (engine::Animator* a = animator()) a->SetInteger(kStateParameter, state);
}

void FloorIndicator::ScaleUpDown() {
  engine::Tweener& tweens = engine::Tweener::Current();
  // Without this a second call would put two endless tweens on the same transform.
  tweens.Kill(pulseId);
  tweens.DOScale(transform(), engine::Vec3{kPulseScale, kPulseScale, 1}, kPulseTime)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetId(pulseId);
}

void FloorIndicator::OnPointerClick(engine::PointerEventData& /*e*/) {
  // Listeners get an index from 0 while the label counts from 1: a tap on floor 3 raises 2.
  OnFloorTap.Raise(floorNumber - 1);
  SoundManager::PlaySound(AudioTypes::TabSelect, kTapPitch);
}

void FloorIndicator::CleanUp() {
  engine::Tweener::Current().Kill(pulseId);
  OnFloorTap.RemoveAll();
}

}  // namespace ZarvoGames::Economy
