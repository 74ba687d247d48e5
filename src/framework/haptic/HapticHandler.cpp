/*
 * Keeps the button's animator in step with the stored haptics switch, at start and after each tap.
 */
#include "framework/haptic/HapticHandler.h"

#include "engine/tween/Animator.h"
#include "framework/haptic/ZarvoHapticManager.h"

namespace ZarvoGames::Haptic {

void HapticHandler::Start() { ShowState(!ZarvoHapticManager::IsDisabled()); }

void HapticHandler::OnHapticTouchTap() {
  const bool on = ZarvoHapticManager::IsDisabled();  // flipping: off becomes on
  ZarvoHapticManager::SetIsDisabled(!on);
  ShowState(on);
  if (playClickSound) playClickSound(3.0f);
}

// A missing button or animator only skips the display; OnHapticTouchTap has already changed the
// switch by then.
void HapticHandler::ShowState(bool on) {
  engine::GameObject* button = hapticButton.Get();
  engine::Animator* anim = button ? button->GetComponent<engine::Animator>() : nullptr;
  if (anim) anim->SetBool(IsActiveParameter, on);
}

}  // namespace ZarvoGames::Haptic
