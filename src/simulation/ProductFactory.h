// A floor's production queue. Its object is the floor's spawn point and carries the spawn
// area (a trigger). Owned products come from a shuffled bag, once each per cycle; a new one
// enters only when the floor's production interval has passed and the spawn area is clear.
// During the flood boost every spawn is the special product.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "model/economy/IdleProductDetails.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "simulation/ProductSpawner.h"
#include "model/TutorialStep.h"

namespace ZarvoGames {

class Factory;

class ProductFactory : public ZGBehaviour {
 public:
  engine::Ref<Factory> factory;     // the owning floor
  bool willListenTutorial = false;  // this queue drives the tutorial's crush step

  engine::Event<IdleProductDetails*> OnProductSpawn;         // put this product on the line
  engine::Event<IdleProductDetails*> OnSpecialProductSpawn;  // put the special product on the line

  // All products of the floor, owned or not, in market order.
  const std::vector<IdleProductDetails*>& AvailableProducts() const { return availableProducts; }
  const std::vector<ProductSpawner>& Spawners() const { return spawners; }
  bool CanSpawn() const { return canSpawn; }

  // Appends the product to the bag; it has its turn within the current cycle.
  void InsertNewProduct(IdleProductDetails* product);
  // Spawns the special product now, whatever the spawn area, interval or bag.
  void SpawnSpecialProduct(bool isFirstSpawn);
  void OnPauseShowItems() {}

  // The next record of the bag, marked as spawned; a new shuffled cycle when all have had
  // their turn; null for an empty bag.
  ProductSpawner* NextSpawner();
  // One spawn (the interval and the spawn area already passed).
  void SpawnProduct();

  void Awake() override;
  void Start() override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  int FloorNumber() const;
  engine::Routine Production();
  engine::Routine CrushStepWatch();
  void OnTutorialStep(Tutorial::TutorialStep step, int count);
  void OnTutorialEnd(Tutorial::TutorialStep step);

  std::vector<IdleProductDetails*> availableProducts;
  std::vector<ProductSpawner> spawners;
  ProductSpawner specialProductSpawner;
  bool canSpawn = true;
  engine::Ref<engine::GameObject> crushStepProduct;  // the product the tutorial's crush step watches
  engine::ListenerId tutorialStepListener = 0;
  engine::ListenerId tutorialEndListener = 0;
};

}  // namespace ZarvoGames
