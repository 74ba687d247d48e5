// The cost of one whole frame of the factory's first floor with 30 products resting on the
// line (the line held still so the count stays 30), headless at 540 x 960, drawn every
// frame. The counter allocs_per_frame must stay 0 in steady play.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "model/economy/MarketManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/IdleProduct.h"
#include "simulation/ProductFactory.h"
#include "simulation/ProductionLineMoving.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"
#include "support/AllocationCounter.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

constexpr size_t kProducts = 30;  // products on the line

void BM_FactoryFrame(benchmark::State& state) {
  World w;
  Graphics& g = w.Service<Graphics>();
  g.Init({true, 540, 960, "bench"});
  g.SetDrawEveryFrame(true);
  w.Service<Input>().SetOutputHeight(960);
  w.Service<AppContext>().dataDir = PRESSMORA_SOURCE_DIR "/data";
  w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
  w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR);
  KeyValueStore& store = w.Service<KeyValueStore>();
  for (const char* key : {"EggKey", "BurgerKey", "TomatoKey", "CanKey", "PhoneKey"}) store.SetInt(key, 0);
  std::string error;
  pressmora::GameScene::LoadData(w, error);
  pressmora::Scenes::RegisterAll(w);
  w.Scenes().Load(pressmora::GameScene::kName);
  for (int i = 0; i < 5; ++i) w.Frame(1 / 60.0f);

  // Thirty products in three rows along the belt; the line is held so none leaves.
  Factory* floor = FactoryManager::Instance()->factories[0].Get();
  floor->productionLine->LineStuckCount = 1;
  ProductFactory* queue = floor->GetProductionFactory();
  auto topUp = [&] {
    for (int tries = 0; floor->SpawnedProducts.size() < kProducts && tries < 100; ++tries) {
      const size_t before = floor->SpawnedProducts.size();
      queue->SpawnProduct();
      if (floor->SpawnedProducts.size() == before) continue;
      const int i = static_cast<int>(before);
      IdleProduct* p = floor->SpawnedProducts.back().Get();
      p->transform()->SetPosition({-3.6f + (i % 10) * 0.95f, -0.4f + (i / 10) * 1.2f, 0});
    }
  };
  topUp();
  for (int i = 0; i < 120; ++i) w.Frame(1 / 60.0f);  // settle
  topUp();                                          // anything that fell off comes back
  for (int i = 0; i < 240; ++i) w.Frame(1 / 60.0f);  // settle and warm every cache
  const double onLine = static_cast<double>(floor->SpawnedProducts.size());
  long allocations = 0;
  for (auto _ : state) {
    gAllocations = 0;
    w.Frame(1 / 60.0f);
    allocations += gAllocations;
  }
  state.counters["products"] = onLine;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FactoryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
