/*
 * Draws the settings controls from state held by the sound, haptic and user data managers, and
 * writes taps back to them. The popup keeps no copy of the switches, so each redraw needs the
 * manager updated first. A follow tap records itself, goes through Follow to open the page, and
 * leaves the reward to a routine that can outlive the popup.
 */
#include "views/PopupSettings.h"

#include <string>

#include "model/economy/UserDataManager.h"
#include "engine/core/Log.h"
#include "engine/system/UrlOpener.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "simulation/sound/SoundManager.h"
#include "model/SettingsManager.h"

namespace ZarvoGames {

using Haptic::ZarvoHapticManager;

void PopupSettings::Init(bool /*isSoundOn*/) {
  if (hapticButton) hapticButton->SetBool(isActiveAnimatorId, !ZarvoHapticManager::IsDisabled());
  RefreshSoundSprite();
  // The animator is cached here because Follow later hands it to the reward routine.
  zarvoInstagram = ZarvoInstagram ? ZarvoInstagram->GetComponent<engine::Animator>() : nullptr;
  const UserDataManager* user = UserDataManager::Instance();
  // Without a user data manager the button counts as not yet tapped and shows as active.
  if (zarvoInstagram) zarvoInstagram->SetBool(isActiveAnimatorId, !(user && user->IsZarvoInstagramTapped()));
  SoundManager::PlaySound(AudioTypes::Popup, 2);
}

void PopupSettings::RefreshSoundSprite() {
  if (muteButton) muteButton->SetSprite(SoundManager::Mute() ? soundOffSprite : soundOnSprite);
}

void PopupSettings::OnSoundButtonTap() {
  // The mute must change before the refresh, which reads it back to choose the sprite.
  SoundManager::SetMute(!SoundManager::Mute());
  RefreshSoundSprite();
  SoundManager::PlaySound(AudioTypes::ButtonClick, 3);
  OnSoundStateChange.Raise();
}

void PopupSettings::OnHapticTouchTap() {
  // If haptics are disabled, on is true: disabled is set to false and the animator shows active.
  // The next tap reverses both.
  const bool on = ZarvoHapticManager::IsDisabled();  // off becomes on
  ZarvoHapticManager::SetIsDisabled(!on);
  if (hapticButton) hapticButton->SetBool(isActiveAnimatorId, on);
}

void PopupSettings::OnLeaderboardButtonTap() {
  OnLeaderboardStateChange.Raise();
  SoundManager::PlaySound(AudioTypes::ButtonClick, 3);
}

void PopupSettings::OnZarvoInstagramButtonTap() {
  if (UserDataManager* user = UserDataManager::Instance()) user->SetZarvoInstagramTapped(true);
  Follow(SettingsManager::FollowSettings().MakerAccount, FollowReward::Maker);
}

void PopupSettings::OnTolvekInstagramButtonTap() {
  if (UserDataManager* user = UserDataManager::Instance()) user->SetTolvekInstagramTapped(true);
  Follow(SettingsManager::FollowSettings().PartnerAccount, FollowReward::Partner);
}

void PopupSettings::Follow(std::string_view account, FollowReward type) {
  // Settings are checked when loaded; this also covers names set by other code.
  if (FollowSettings::IsValidAccount(account))
    world().Service<engine::UrlOpener>().Open(SettingsManager::FollowSettings().FollowPageUrl + std::string(account));
  else
    engine::Log::Error("PopupSettings: '%.*s' is not an account name; no page opened", static_cast<int>(account.size()),
                       account.data());
  SoundManager::PlaySound(AudioTypes::ButtonClick, 3);
  UserDataManager* user = UserDataManager::Instance();
  if (!user) {
    engine::Log::Error("PopupSettings: no UserDataManager to pay the follow reward");
    return;
  }
  user->StartRoutine(RewardRoutine(zarvoInstagram, type));
}

// Static, with the animator passed as a weak reference, so nothing here touches a popup that may
// be gone after the wait. The maker's button turns inactive only now, just before the currency is
// added, and the user data manager is looked up afresh.
engine::Routine PopupSettings::RewardRoutine(engine::Ref<engine::Animator> makerButton, FollowReward type) {
  co_await engine::WaitForSeconds(kFollowRewardDelay);
  if (type == FollowReward::Maker && makerButton) makerButton->SetBool(isActiveAnimatorId, false);
  if (UserDataManager* user = UserDataManager::Instance()) user->AddCurrency(kFollowReward, CurrencySetType::Animated);
}

void PopupSettings::Close(float delay) {
  // The base ignores a repeated close as well, but without this check the click would sound again.
  if (IsClosed()) return;
  SoundManager::PlaySound(AudioTypes::ButtonClick, 3);
  PopupBase::Close(delay);
}

}  // namespace ZarvoGames
