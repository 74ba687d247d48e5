// The cost of one whole frame (simulation, layout and drawing) of the engine showcase with
// 500 extra sprites and 100 text labels, headless at 540 x 960. The counter
// allocs_per_frame must stay 0: steady play does not touch the heap.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "scenes/ShowcaseConveyor.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

void BuildWorld(World& w) {
  Graphics& g = w.Service<Graphics>();
  g.Init({true, 540, 960, "bench"});
  g.SetDrawEveryFrame(true);
  w.Service<AppContext>().dataDir = PRESSMORA_SOURCE_DIR "/data";
  w.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
  w.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR);
  pressmora::Scenes::RegisterAll(w);
  w.Scenes().Load("showcase");
  // One crate, then none: crates come and go by design, and the frame is what is measured.
  if (auto* c = w.FindObjectOfType<pressmora::ShowcaseConveyor>()) c->spawnEvery = 1e9f;

  const char* names[] = {"engine/crate", "engine/star", "engine/coin", "engine/gear"};
  for (int i = 0; i < 500; ++i) {
    GameObject* go = w.CreateGameObject("BenchSprite");
    go->transform()->SetPosition({-2.7f + (i % 25) * 0.225f, -4.8f + (i / 25) * 0.45f, 0});
    go->transform()->SetLocalScale({0.3f, 0.3f, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(names[i % 4]);
    sr->SetSortingOrder(-1);
  }
  RectTransform* canvas = w.Find("Canvas")->GetComponent<RectTransform>();
  for (int i = 0; i < 100; ++i) {
    RectTransform* rt = RectTransform::Create(w, "BenchLabel", canvas);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({200, 40});
    rt->SetAnchoredPosition({20.0f + (i % 5) * 210.0f, 560.0f + (i / 5) * 44.0f});
    auto* label = rt->gameObject()->AddComponent<Label>();
    label->SetFontSize(30);
    label->SetText("LABEL " + std::to_string(i));
  }
}

void BM_ShowcaseFrame(benchmark::State& state) {
  World w;
  BuildWorld(w);
  for (int i = 0; i < 240; ++i) w.Frame(1 / 60.0f);  // warm up: caches, pools and buffers
  long allocations = 0;
  for (auto _ : state) {
    gAllocations = 0;
    w.Frame(1 / 60.0f);
    allocations += gAllocations;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
