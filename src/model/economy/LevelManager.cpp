/*
 * Derives the experience requirement, the progress ratio and the level-up reward from the stored
 * level and experience, and carries out the level-up. Both values are read from UserDataManager on
 * each call, so nothing is cached here. Start subscribes to experience changes, and each one is
 * passed on as a progress event.
 */
#include "model/economy/LevelManager.h"

#include "model/economy/FormulaHelper.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/ZarvoFramework.h"
#include "model/EventDelegateManager.h"
#include "model/TutorialProgress.h"
#include "model/SettingsManager.h"

namespace ZarvoGames::Economy {

namespace {
int Level() {
  UserDataManager* user = UserDataManager::Instance();
  // Without player data the level is 0, so RequiredExp is LevelBaseExp itself, since multiplier^0
  // is 1.
  return user ? user->GetCurrentLevel() : 0;
}
double Exp() {
  UserDataManager* user = UserDataManager::Instance();
  return user ? user->GetCurrentExp() : 0;
}
}  // namespace

void LevelManager::Start() {
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) Listen(hub->OnExpUpdate, [this] { UpdateProgress(); });
}

double LevelManager::RequiredExp() const {
  const ZarvoGames::LevelSettings& s = SettingsManager::LevelSettings();
  return FormulaHelper::CalculateValuePrecise(static_cast<double>(s.LevelBaseExp), s.LevelExpMultiplier, Level());
}

float LevelManager::GetProgress() const { return static_cast<float>(Exp() / RequiredExp()); }

void LevelManager::UpdateProgress() {
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnProgressChange.Raise(GetProgress());
}

double LevelManager::GetLevelUpReward() const {
  // The share is a single-precision lerp, as the reward table was tuned with it.
  const float t = static_cast<float>(Level()) / static_cast<float>(kRewardFallLevels);
  // At level 3, t is 0.5 and the share is 0.525, so a requirement of 1000 pays about 525.
  return RequiredExp() * engine::Mathf::Lerp(kFirstRewardShare, kLastRewardShare, t);
}

bool LevelManager::RewardPlayer(double amount, bool isDouble, engine::Transform* source) {
  UserDataManager* user = UserDataManager::Instance();
  if (!user) {
    engine::Log::Error("LevelManager: no player data to level up");
    return false;
  }
  if (!CanLevelUp()) {
    engine::Log::Warning("LevelManager: level-up refused, %g of %g experience", user->GetCurrentExp(), RequiredExp());
    return false;
  }
  user->AddCurrency(amount, CurrencySetType::ZarvoFlow, source, isDouble ? kDoublePieces : kPieces);
  user->SetCurrentLevel(user->GetCurrentLevel() + 1);
  // Emptied after the level rises, so progress computed on an experience change divides by the new
  // level's requirement.
  user->SetCurrentExp(0);
  // During the tutorial the first test fails, so neither the interstitial nor the rating event is
  // tried.
  if (!Tutorial::TutorialProgress::IsTutorialInProgress() && !Framework::ZarvoFramework::ShowInterstitial(nullptr))
    OnRatingCheckRequested.Raise();
  return true;
}

}  // namespace ZarvoGames::Economy
