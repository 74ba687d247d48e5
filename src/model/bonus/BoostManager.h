// The single active-boost slot, its timer, and the offers: after a pause of
// boostAppearFrequencyMin to boostAppearFrequencyMax seconds of play (once no tutorial runs, and
// only while a rewarded video is ready and no boost runs) a boost of a random kind is offered
// through OnVipBoostButtonEnable, for boostButtonDuration seconds. A new boost replaces the
// running one (which ends first, with its end event), so a boost always lasts its own full
// duration and a replaced boost's timer can never cut the new one short. The slot's changes are
// raised on the event hub (OnBoostBegin, OnBoostEnd). Nothing of a boost is stored.
#pragma once
#include <optional>
#include <vector>

#include "model/bonus/Booster.h"
#include "model/BoosterType.h"
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace ZarvoGames::Bonus {

class BoostManager : public SceneSingleton<BoostManager> {
 public:
  // A boost button is to appear, for this boost.
  static inline engine::Event<const Booster&> OnVipBoostButtonEnable;

  std::vector<Booster> boosters;  // the kinds that can run and be offered
  int boostAppearFrequencyMin = 60;  // seconds between offers, from (inclusive) ...
  int boostAppearFrequencyMax = 70;  // ... to (exclusive)
  int boostButtonDuration = 15;      // seconds an offer stays on screen
  bool makesOffers = true;           // false: boosts run only when started (scripted runs)

  // Starts a boost now, for the Duration of the first entry of boosters with this type; a
  // type with no entry begins and ends at once.
  void StartBoost(BoosterType type);
  // Ends the boost of this type if it is the one in the slot; otherwise nothing happens.
  void EndBoost(BoosterType type);
  bool IsBoostActive(BoosterType type) const { return activeBooster == type; }
  bool IsAnyBoostActive() const { return activeBooster.has_value(); }
  std::optional<BoosterType> ActiveBooster() const { return activeBooster; }

  // Starts the offers unless they run already (the scene's start does).
  void SetRemoteConfigValues();
  bool IsOffering() const { return randomAppearCoroutine != 0; }
  float BoostAppearFrequency() const { return boostAppearFrequency; }

  // The rewarded video's placement of each kind; empty for any other value.
  static const char* RewardedPlacement(BoosterType type);

  // Hands the slot to the market, whose machine values follow the frenzy.
  void Init() override;
  void Start() override {
    if (makesOffers) SetRemoteConfigValues();
  }
  void OnDisable() override;

  // Tests: forget the instance and every listener.
  static void ResetForTests();

 private:
  const Booster* FindBooster(BoosterType type) const;
  engine::Routine BoostTimer(BoosterType type, float duration);
  engine::Routine RandomAppear();

  std::optional<BoosterType> activeBooster;
  engine::RoutineId timerRoutine = 0;
  engine::RoutineId randomAppearCoroutine = 0;
  float boostAppearFrequency = 0;
};

}  // namespace ZarvoGames::Bonus
