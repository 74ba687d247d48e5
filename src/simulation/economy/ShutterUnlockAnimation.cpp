/*
 * Drives the opening from a single clock, elapsed. StartAnimation resets it, the routine advances
 * it and derives the fractions, LateUpdate draws them while IsAnimating is set, and
 * FinalizeAnimation jumps to the end state and hides the canvas and shutter. Finalizing also works
 * without a prior start, and it is the one place that sets isOpen.
 */
#include "simulation/economy/ShutterUnlockAnimation.h"

#include <algorithm>

#include "common/EaseFunctionHelper.h"
#include "common/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "simulation/sound/SoundManager.h"

namespace ZarvoGames::Economy {

using engine::Mathf::Clamp01;

void ShutterUnlockAnimation::StartAnimation() {
  // A second start drops the running routine first; otherwise two routines would advance the same
  // clock and the opening would run at double speed.
  StopRoutine(routine);
  routine = 0;
  elapsed = 0;
  UpdateFractions();
  IsAnimating = true;
  SoundManager::PlaySound(AudioTypes::ShutterOpen, 1.0f);
  if (!IsActiveAndEnabled()) {
    // A shutter that cannot run its routine still has to open.
    FinalizeAnimation();
    return;
  }
  routine = StartRoutine(Animate());
}

engine::Routine ShutterUnlockAnimation::Animate() {
  for (;;) {
    co_await engine::NextFrame{};
    // Tested after the wait, so LateUpdate gets to draw the final fractions before the objects are
    // hidden.
    if (elapsed >= kDuration) break;
    elapsed = std::min(elapsed + TimeManager::DeltaTime(), kDuration);
    UpdateFractions();
  }
  // Cleared first so that FinalizeAnimation doesn't try to stop the routine it is being called
  // from.
  routine = 0;
  FinalizeAnimation();
}

void ShutterUnlockAnimation::UpdateFractions() {
  CanvasAnimT = Clamp01(elapsed / 0.25f);
  Chain1AnimT = EaseFunctionHelper::EaseInSine(Clamp01(elapsed / 0.5f));
  Chain2AnimT = EaseFunctionHelper::EaseInSine(Clamp01((elapsed - 0.15f) / 0.5f));
  WallsAnimT = EaseFunctionHelper::EaseInQuart(Clamp01((elapsed - 1.25f) / 0.5f));
  ShutterAnimT = EaseFunctionHelper::EaseInSine(Clamp01((elapsed - 0.5f) / 1.0f));
}

void ShutterUnlockAnimation::LateUpdate() {
  if (IsAnimating) Apply();
}

void ShutterUnlockAnimation::Apply() {
  const float wallWidth = engine::Mathf::Lerp(initialWallWidth, 0, WallsAnimT);
  for (engine::SpriteRenderer* wall : {leftWall.Get(), rightWall.Get()})
    if (wall) wall->SetSize({wallWidth, wall->GetSize().y});
  if (engine::SpriteRenderer* s = shutter.Get())
    s->SetSize({s->GetSize().x, initialShutterHeight * (1 - ShutterAnimT)});
  if (engine::CanvasGroup* group = canvas.Get()) group->SetAlpha(1 - CanvasAnimT);
  if (engine::Transform* button = unlockButton.Get()) {
    const float scale = EaseFunctionHelper::EaseInBack(1, 1.5f, CanvasAnimT);
    button->SetLocalScale({scale, scale, scale});
  }
  if (engine::Transform* chain = chain1Root.Get()) chain->SetLocalEulerAngles({0, 0, chain1MaxRot * Chain1AnimT});
  if (engine::Transform* chain = chain2Root.Get()) chain->SetLocalEulerAngles({0, 0, chain2MaxRot * Chain2AnimT});
}

void ShutterUnlockAnimation::FinalizeAnimation() {
  StopRoutine(routine);
  routine = 0;
  IsAnimating = false;
  isOpen = true;
  // Floors already open at start skip the routine; they must look as an animated one ends.
  elapsed = kDuration;
  // With IsAnimating already false LateUpdate no longer draws, so the end state has to be applied
  // here directly.
  UpdateFractions();
  Apply();
  if (canvas) canvas->gameObject()->SetActive(false);
  if (shutter) shutter->gameObject()->SetActive(false);
}

}  // namespace ZarvoGames::Economy
