// One owned product's place in a floor's shuffled bag.
#pragma once
#include "model/economy/IdleProductDetails.h"

namespace ZarvoGames {

class ProductSpawner {
 public:
  ProductSpawner() = default;
  explicit ProductSpawner(IdleProductDetails* product) : ProductToSpawn(product) {}

  IdleProductDetails* ProductToSpawn = nullptr;
  bool HasSpawned = false;  // had its turn in the current cycle

  // Game time of the last spawn, in milliseconds.
  float LastSpawnedTime() const { return lastSpawnedTime; }
  float WaitedTime() const;
  // Marks the record as spawned now.
  void Spawn();
  void Refresh() { HasSpawned = false; }

 private:
  float lastSpawnedTime = 0;
};

}  // namespace ZarvoGames
