#include "common/TimeManager.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace ZarvoGames {

float TimeManager::DeltaTime() { return engine::Time::DeltaTime() * GeneralTimeMultiplier; }

// The platform's physics step, scaled: 0 while the time scale is 0.
float TimeManager::FixedDeltaTime() {
  const engine::TimeState& t = engine::World::Current().GetTime();
  return t.fixedDeltaTime * t.timeScale * GeneralTimeMultiplier;
}

}  // namespace ZarvoGames
