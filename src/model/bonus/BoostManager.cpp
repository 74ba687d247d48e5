#include "model/bonus/BoostManager.h"

#include "engine/system/Random.h"
#include "framework/ZarvoFramework.h"
#include "model/EventDelegateManager.h"
#include "model/economy/MarketManager.h"
#include "model/TutorialProgress.h"

namespace ZarvoGames::Bonus {

namespace {
EventDelegateManager* Hub() { return EventDelegateManager::Instance(); }
}  // namespace

const char* BoostManager::RewardedPlacement(BoosterType type) {
  switch (type) {
    case BoosterType::ZarvoFlood:
      return "rewarded_bonus_zarvo_flood";
    case BoosterType::ManagerFrenzy:
      return "rewarded_bonus_manager_frenzy";
  }
  return "";
}

void BoostManager::Init() { Economy::MarketManager::FollowBoosts(this, &activeBooster); }

void BoostManager::StartBoost(BoosterType type) {
  if (activeBooster) EndBoost(*activeBooster);
  activeBooster = type;
  if (EventDelegateManager* hub = Hub()) hub->OnBoostBegin.Raise(type);
  // A listener may already have ended or replaced it.
  if (!IsBoostActive(type)) return;
  const Booster* booster = FindBooster(type);
  if (!booster || booster->Duration <= 0) {
    EndBoost(type);
    return;
  }
  timerRoutine = StartRoutine(BoostTimer(type, static_cast<float>(booster->Duration)));
  // An inactive manager cannot time the boost; end it rather than let it run forever.
  if (timerRoutine == 0) EndBoost(type);
}

void BoostManager::EndBoost(BoosterType type) {
  if (!IsBoostActive(type)) return;
  if (timerRoutine != 0) {
    StopRoutine(timerRoutine);
    timerRoutine = 0;
  }
  activeBooster.reset();
  if (EventDelegateManager* hub = Hub()) hub->OnBoostEnd.Raise(type);
}

void BoostManager::SetRemoteConfigValues() {
  if (randomAppearCoroutine == 0) randomAppearCoroutine = StartRoutine(RandomAppear());
}

void BoostManager::OnDisable() {
  // Routines stop with the object; the boost must not outlive its timer, and the offers start
  // again when the manager does.
  randomAppearCoroutine = 0;
  if (activeBooster) {
    timerRoutine = 0;
    EndBoost(*activeBooster);
  }
}

void BoostManager::ResetForTests() {
  SceneSingleton<BoostManager>::ResetForTests();
  OnVipBoostButtonEnable.RemoveAll();
}

const Booster* BoostManager::FindBooster(BoosterType type) const {
  for (const Booster& b : boosters)
    if (b.Type == type) return &b;
  return nullptr;
}

engine::Routine BoostManager::BoostTimer(BoosterType type, float duration) {
  co_await engine::WaitForSeconds(duration);
  timerRoutine = 0;  // this routine is ending; nothing to stop
  EndBoost(type);
}

engine::Routine BoostManager::RandomAppear() {
  if (boosters.empty()) {
    randomAppearCoroutine = 0;
    co_return;
  }
  co_await engine::WaitUntil([] { return !Tutorial::TutorialProgress::IsTutorialInProgress(); });
  engine::Random& random = engine::Random::Current();
  for (;;) {
    boostAppearFrequency = static_cast<float>(random.Range(boostAppearFrequencyMin, boostAppearFrequencyMax));
    co_await engine::WaitForSeconds(boostAppearFrequency);
    const int index = random.Range(0, static_cast<int>(boosters.size()));
    // A boost won by the last button's video after its time ran out may be running: an offer
    // then could only replace it, so it waits for that too.
    co_await engine::WaitUntil([this] { return Framework::ZarvoFramework::HasRewardedVideo() && !IsAnyBoostActive(); });
    if (index < static_cast<int>(boosters.size())) OnVipBoostButtonEnable.Raise(boosters[index]);
    co_await engine::WaitForSeconds(static_cast<float>(boostButtonDuration));
    co_await engine::WaitWhile([this] { return IsAnyBoostActive(); });
  }
}

}  // namespace ZarvoGames::Bonus
