/*
 * Decides when a floor gets its next product and which one, and announces it through events
 * instead of creating it. Start fills and shuffles the bag before it launches the endless
 * production routine, which waits for the interval and a clear spawn area and then takes one
 * record. The trigger callback and that routine share the canSpawn flag. During the tutorial a
 * second routine follows the first product and advances the crush step.
 */
#include "simulation/ProductFactory.h"

#include "model/bonus/BoostManager.h"
#include "common/ZarvoExtensionMethods.h"
#include "model/economy/MarketManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameLayers.h"
#include "simulation/effects/ParticleManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

namespace {
constexpr float kCrushStepX = -1;  // world x a product must reach for the tutorial's crush step
}

int ProductFactory::FloorNumber() const { return factory ? factory->FloorNumber : 0; }

void ProductFactory::Awake() {
  spawners.clear();
  spawners.reserve(16);
  canSpawn = true;
}

void ProductFactory::Start() {
  Economy::MarketManager* market = Economy::MarketManager::Instance();
  if (market) {
    for (IdleProductDetails* product : market->GetActiveProductsForFloor(FloorNumber())) InsertNewProduct(product);
    // Taken by reference because availableProducts keeps the addresses of these elements; they
    // hold only while the market's lists stay in place.
    auto& floors = market->FinalProductList();
    if (FloorNumber() >= 0 && FloorNumber() < static_cast<int>(floors.size()))
      for (IdleProductDetails& product : floors[FloorNumber()].ProductsForFactory)
        availableProducts.push_back(&product);
  }
  // Without a manager the special record keeps a null product, and SpawnProduct then spawns
  // nothing during a flood.
  if (FactoryManager* manager = FactoryManager::Instance())
    specialProductSpawner = ProductSpawner(&manager->SpecialProductDetails);
  ZarvoExtensionMethods::Shuffle(spawners);
  StartRoutine(Production());
  if (willListenTutorial && TutorialManager::IsTutorialInProgress()) {
    if (TutorialManager* tutorial = TutorialManager::Instance()) {
      tutorialStepListener =
          Listen(tutorial->OnTutorialStep, [this](TutorialStep step, int count) { OnTutorialStep(step, count); });
      tutorialEndListener = Listen(tutorial->OnTutorialEnd, [this](TutorialStep step) { OnTutorialEnd(step); });
    }
  }
}

void ProductFactory::InsertNewProduct(IdleProductDetails* product) {
  if (product) spawners.emplace_back(product);
}

void ProductFactory::OnTriggerStay2D(engine::Collider2D& other) {
  if (other.gameObject()->CompareTag(GameLayers::ProductTag)) canSpawn = false;
}

engine::Routine ProductFactory::Production() {
  for (;;) {
    Economy::MarketManager* market = Economy::MarketManager::Instance();
    // The interval counts sixtieths of a second: 90 gives 1.5 s, and the fallback 60 gives 1 s. It
    // is read again each round, so a changed interval applies from the next wait.
    const int interval = market ? market->GetProductionInterval(FloorNumber()) : 60;
    co_await engine::WaitForSeconds(static_cast<float>(interval) / 60.0f);
    // A product that stays in the spawn area during the step clears the flag again.
    do {
      canSpawn = true;
      co_await engine::WaitForFixedUpdate();
    } while (!canSpawn);
    SpawnProduct();
  }
}

// Walks the bag in its shuffled order to the first record not yet used. With A, B and C all used,
// it clears the three flags, reshuffles and hands out the new front, which may be the product that
// came last. The pointer leads into the vector, so use it before the next insert or shuffle.
ProductSpawner* ProductFactory::NextSpawner() {
  for (ProductSpawner& s : spawners)
    if (!s.HasSpawned) {
      s.HasSpawned = true;
      return &s;
    }
  for (ProductSpawner& s : spawners) s.Refresh();
  ZarvoExtensionMethods::Shuffle(spawners);
  if (spawners.empty()) return nullptr;
  spawners.front().HasSpawned = true;
  return &spawners.front();
}

void ProductFactory::SpawnProduct() {
  Bonus::BoostManager* boosts = Bonus::BoostManager::Instance();
  const bool flood = boosts && boosts->IsBoostActive(Bonus::BoosterType::ZarvoFlood);
  // A flood spawn leaves the bag untouched, so the interrupted cycle resumes where it stood.
  ProductSpawner* record = flood ? &specialProductSpawner : NextSpawner();
  if (!record || !record->ProductToSpawn) return;
  record->Spawn();
  OnProductSpawn.Raise(record->ProductToSpawn);
}

void ProductFactory::SpawnSpecialProduct(bool isFirstSpawn) {
  if (isFirstSpawn && factory && factory->bonusAppearPos)
    ParticleManager::SpecialAppearParticleAt(factory->bonusAppearPos->GetPosition());
  if (FactoryManager* manager = FactoryManager::Instance())
    OnSpecialProductSpawn.Raise(&manager->SpecialProductDetails);
}

// Count 0 starts the watch; the machine's own listener unlocks tapping at count 1 of the same
// step.
void ProductFactory::OnTutorialStep(TutorialStep step, int count) {
  if (step == TutorialStep::CrushItem && count == 0) StartRoutine(CrushStepWatch());
}

void ProductFactory::OnTutorialEnd(TutorialStep step) {
  if (step != TutorialStep::CrushItem) return;
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    tutorial->OnTutorialStep.Remove(tutorialStepListener);
    tutorial->OnTutorialEnd.Remove(tutorialEndListener);
  }
  tutorialStepListener = tutorialEndListener = 0;
}

engine::Routine ProductFactory::CrushStepWatch() {
  // The conditions capture only this: a capture with a destructor inside a co_await
  // expression is released twice by the compiler in use.
  co_await engine::WaitUntil([this] { return transform()->GetChildCount() > 0; });
  crushStepProduct = transform()->GetChild(0)->gameObject();
  // The wait also ends when the reference goes empty; the step is then not advanced.
  co_await engine::WaitUntil(
      [this] { return !crushStepProduct || crushStepProduct->transform()->GetPosition().x >= kCrushStepX; });
  if (crushStepProduct) TutorialManager::IncrementTutorialStepCount(TutorialStep::CrushItem);
  crushStepProduct.Reset();
}

}  // namespace ZarvoGames
