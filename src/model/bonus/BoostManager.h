// The single active-boost slot and its timer. A new boost replaces the running one (which
// ends first, with its end event), so a boost always lasts its own full duration and a
// replaced boost's timer can never cut the new one short.
#pragma once
#include <optional>
#include <vector>

#include "model/bonus/Booster.h"
#include "model/bonus/BoosterType.h"
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace ZarvoGames::Bonus {

class BoostManager : public SceneSingleton<BoostManager> {
 public:
  // Raised after the slot has been set: IsBoostActive(type) is already true for listeners.
  static inline engine::Event<BoosterType> OnBoostBegin;
  // Raised after the slot has been emptied.
  static inline engine::Event<BoosterType> OnBoostEnd;

  std::vector<Booster> boosters;  // the kinds that can run, with their durations

  // Starts a boost now, for the Duration of the first entry of boosters with this type; a
  // type with no entry begins and ends at once.
  void StartBoost(BoosterType type);
  // Ends the boost of this type if it is the one in the slot; otherwise nothing happens.
  void EndBoost(BoosterType type);
  bool IsBoostActive(BoosterType type) const { return activeBooster == type; }
  std::optional<BoosterType> ActiveBooster() const { return activeBooster; }

  void OnDisable() override;

  // Tests: forget the instance and every listener.
  static void ResetForTests();

 private:
  const Booster* FindBooster(BoosterType type) const;
  engine::Routine BoostTimer(BoosterType type, float duration);

  std::optional<BoosterType> activeBooster;
  engine::RoutineId timerRoutine = 0;
};

}  // namespace ZarvoGames::Bonus
