/*
 * Turns the hub's progress and level events into the bar's fill, its text and the lit state of the
 * level-up button. OnProgressChange decides when the lit state flips and SetLevelUpState applies
 * it to the animator and the sparkles. A tap opens the level-up popup and changes neither level
 * nor experience here.
 */
#include "views/economy/LevelBarGroupHandler.h"

#include <string>

#include "model/economy/LevelManager.h"
#include "views/economy/PopupLevelup.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/Log.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "model/EventDelegateManager.h"
#include "views/PopupManager.h"

namespace ZarvoGames::Economy {

void LevelBarGroupHandler::Start() {
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) {
    Listen(hub->OnProgressChange, [this](float progress) { OnProgressChange(progress); });
    Listen(hub->OnLevelChange, [this] { OnLevelChange(); });
  }
  // The lit state is not stored: it comes back from the stored experience.
  OnLevelChange();
  // Comes after the listeners are attached, because the lit state is set only through
  // OnProgressChange.
  if (LevelManager* levels = LevelManager::Instance()) levels->UpdateProgress();
}

void LevelBarGroupHandler::OnProgressChange(float progress) {
  if (levelBarFill) levelBarFill->SetFillAmount(progress);
  // Acts only when progress crosses 1: going from 0.9 to 1.0 lights the button, 1.0 to 1.2 changes
  // nothing, and a drop to 0.1 puts it out. Repeated events therefore do not restart the sparkles.
  if (progress >= 1.0f && !isLevelUpActive)
    SetLevelUpState(true);
  else if (progress < 1.0f && isLevelUpActive)
    SetLevelUpState(false);
}

void LevelBarGroupHandler::SetLevelUpState(bool on) {
  isLevelUpActive = on;
  engine::Animator* flag = levelUpAnimator ? levelUpAnimator.Get() : animator();
  if (flag) flag->SetBool(isLevelUpAnimatorId, on);
  if (!levelUpButtonSparkles) return;
  if (on)
    levelUpButtonSparkles->Play();
  else
    levelUpButtonSparkles->Stop(true, engine::StopBehavior::StopEmitting);  // let them fade
}

void LevelBarGroupHandler::OnLevelChange() {
  const UserDataManager* user = UserDataManager::Instance();
  // Without a user manager the text is made from level 0.
  if (levelText) levelText->SetText("LEVEL " + std::to_string(UserDataManager::ShownLevel(user ? user->GetCurrentLevel() : 0)));
}

void LevelBarGroupHandler::OnLevelUpButtonTap() {
  Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::LightImpact);
  Popup::PopupManager* popups = Popup::PopupManager::Instance();
  if (!popups) engine::Log::Error("LevelBarGroupHandler: no PopupManager to show the level-up");
  // Two taps in one frame would open two popups for one level-up, and only one can pay.
  if (popups)
    for (const engine::Ref<Popup::PopupBase>& open : popups->ActivePopups())
      if (dynamic_cast<PopupLevelup*>(open.Get())) return;
  PopupLevelup* popup = popups ? popups->Show<PopupLevelup>() : nullptr;
  if (popup) popup->Init();
}

}  // namespace ZarvoGames::Economy
