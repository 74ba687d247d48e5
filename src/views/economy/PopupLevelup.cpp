#include "views/economy/PopupLevelup.h"

#include "common/ZarvoExtensionMethods.h"
#include "model/economy/LevelManager.h"
#include "engine/core/Log.h"
#include "framework/ZarvoFramework.h"

namespace ZarvoGames::Economy {

using Framework::ZarvoFramework;

void PopupLevelup::Init() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) engine::Log::Error("PopupLevelup: no LevelManager; the reward is 0");
  levelUpBonus = levels ? levels->GetLevelUpReward() : 0;
  if (collectAmountText) collectAmountText->SetText(ZarvoExtensionMethods::AbbrivateNum(levelUpBonus));
  SetDoubleInteractable(ZarvoFramework::HasRewardedVideo());
  if (followingVideo_) return;
  followingVideo_ = true;
  Listen(ZarvoFramework::OnRewardedAvailabilityChanged, [this](bool available) { SetDoubleInteractable(available); });
}

void PopupLevelup::SetDoubleInteractable(bool available) {
  if (doubleCollectButton) doubleCollectButton->SetInteractable(available);
}

void PopupLevelup::OnCollectButtonTap() { RewardPlayer(levelUpBonus, false); }

void PopupLevelup::OnDoubleCollectButtonTap() {
  const double reward = levelUpBonus * kVideoRewardFactor;
  // A video the player watched to the end is paid even if the popup went away meanwhile.
  engine::Ref<PopupLevelup> self(this);
  ZarvoFramework::ShowRewardedVideo(RewardedPlacement, [self, reward](bool watched) {
    if (!watched) return;
    if (PopupLevelup* popup = self.Get()) {
      popup->RewardPlayer(reward, true);
    } else if (LevelManager* levels = LevelManager::Instance()) {
      levels->RewardPlayer(reward, true);
    }
  });
}

bool PopupLevelup::RewardPlayer(double amount, bool isDouble) {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) engine::Log::Error("PopupLevelup: no LevelManager to pay the level-up");
  // A refused level-up (the bar is not full, or this level-up was paid already) leaves the
  // popup open: closing would read as paid. The backdrop still closes it.
  if (!levels || !levels->RewardPlayer(amount, isDouble, doubleCollectButton ? doubleCollectButton->transform() : nullptr))
    return false;
  Close(0);
  return true;
}

}  // namespace ZarvoGames::Economy
