/*
 * Times spawns in milliseconds of game time; a record never spawned counts its wait from time
 * zero.
 */
#include "simulation/ProductSpawner.h"

#include "engine/core/Time.h"

namespace ZarvoGames {

float ProductSpawner::WaitedTime() const { return static_cast<float>(engine::Time::GameTime() * 1000.0) - lastSpawnedTime; }

void ProductSpawner::Spawn() {
  HasSpawned = true;
  lastSpawnedTime = static_cast<float>(engine::Time::GameTime() * 1000.0);
}

}  // namespace ZarvoGames
