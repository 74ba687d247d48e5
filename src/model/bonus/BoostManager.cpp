#include "model/bonus/BoostManager.h"

namespace ZarvoGames::Bonus {

void BoostManager::StartBoost(BoosterType type) {
  if (activeBooster) EndBoost(*activeBooster);
  activeBooster = type;
  OnBoostBegin.Raise(type);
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
  OnBoostEnd.Raise(type);
}

void BoostManager::OnDisable() {
  // Routines stop with the object; the boost must not outlive its timer.
  if (activeBooster) {
    timerRoutine = 0;
    EndBoost(*activeBooster);
  }
}

void BoostManager::ResetForTests() {
  SceneSingleton<BoostManager>::ResetForTests();
  OnBoostBegin.RemoveAll();
  OnBoostEnd.RemoveAll();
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

}  // namespace ZarvoGames::Bonus
