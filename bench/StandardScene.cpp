/*
 * Builds a world from a seeded store and loads the game scene into it, then fills the belts and
 * runs frames until they settle. The constructor only loads; Settle must run before the belts hold
 * their products. TopUp finds the floors through the FactoryManager instance, not through this
 * object's world.
 */
#include "StandardScene.h"

#include <string>

#include "engine/app/AppContext.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/IdleProduct.h"
#include "simulation/ProductFactory.h"
#include "simulation/ProductionLineMoving.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"

using namespace engine;

void StandardScene::SeedStore(KeyValueStore& store) {
  for (const char* key : {"EggKey", "BurgerKey", "TomatoKey", "CanKey", "PhoneKey", "IceCreamKey", "BasketBallKey",
                          "AlarmClockKey", "CupcakeKey", "JuiceKey", "ChipsKey", "MilkKey", "ColorBombKey",
                          "DiamondKey", "PiggyBankKey", "ChestKey"})
    store.SetInt(key, 10);
  // The keys run from PressSpeedUpgradeFactory1Key to PressSpeedUpgradeFactory4Key.
  for (int f = 1; f <= 4; ++f) store.SetInt("PressSpeedUpgradeFactory" + std::to_string(f) + "Key", 1);
  store.SetInt("UnlockedFactories", 3);
  store.SetInt("UserLevel", 45);
  store.SetString("CurrencyKey", "100");
  store.SetInt("Pressmora.TutorialStep", 0);
}

// The order matters: services, assets and the seeded store are ready before the scene that uses
// them is registered and loaded.
StandardScene::StandardScene(int width, int height) : world_(std::make_unique<engine::World>()) {
  World& w = *world_;
  Graphics& g = w.Service<Graphics>();
  g.Init({true, width, height, "bench"});
  w.Service<Input>().SetOutputHeight(height);
  w.Service<AppContext>().dataDir = PRESSMORA_SOURCE_DIR "/data";
  w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
  w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR);
  SeedStore(w.Service<KeyValueStore>());
  std::string error;
  // A failure here is only logged, and the scene is still loaded.
  if (!pressmora::GameScene::LoadData(w, error)) Log::Error("%s", error.c_str());
  pressmora::Scenes::RegisterAll(w);
  w.Scenes().Load(pressmora::GameScene::kName);
}

void StandardScene::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// Tops up each floor that has a production line, and leaves a full one without new products.
void StandardScene::TopUp() {
  for (const auto& ref : ZarvoGames::FactoryManager::Instance()->factories) {
    ZarvoGames::Factory* floor = ref.Get();
    if (!floor || !floor->productionLine) continue;
    floor->productionLine->LineStuckCount = 1000;  // each catch adds one and each crush takes it back
    const float floorY = floor->transform()->GetPosition().y;
    ZarvoGames::ProductFactory* queue = floor->GetProductionFactory();
    // A spawn may add nothing, so the tries are capped at 100 and the loop ends even if the floor
    // never fills.
    for (int tries = 0; floor->SpawnedProducts.size() < kProductsPerFloor && tries < 100; ++tries) {
      const size_t before = floor->SpawnedProducts.size();
      queue->SpawnProduct();
      if (floor->SpawnedProducts.size() == before) continue;
      const int i = static_cast<int>(before);
      ZarvoGames::IdleProduct* p = floor->SpawnedProducts.back().Get();
      // Ten products a row, placed by the count before the spawn: number 13 is column 3 of row 1,
      // at x -0.75 and 0.8 above the floor's y.
      p->transform()->SetPosition({-3.6f + (i % 10) * 0.95f, floorY - 0.4f + (i / 10) * 1.2f, 0});
    }
  }
}

// Runs 5 + 3 × 180 + 600 = 1145 frames, about 19 seconds of game time. Nothing is refilled during
// the last 600, so a floor can end with fewer than kProductsPerFloor.
void StandardScene::Settle() {
  Frames(5);
  TopUp();
  // What falls off or lies under a machine goes; the rest stays, so a few rounds fill the belts.
  for (int round = 0; round < 3; ++round) {
    Frames(180);
    TopUp();
  }
  Frames(600);  // settle and warm every cache, pool and buffer
}

// Walks all the world's objects, so its cost grows with them; call it outside timed loops.
// Inactive products are not counted.
int StandardScene::ProductsOnLines() const {
  int n = 0;
  for (int i = 0; i < world_->ObjectCount(); ++i) {
    const GameObject* go = world_->ObjectAt(i);
    if (go->IsActiveInHierarchy() && go->CompareTag("Product")) ++n;
  }
  return n;
}
