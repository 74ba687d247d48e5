// Start-up: the real binary from exec to the end of its first frame (headless, a fresh save),
// and the parts of it measured on their own in this process: the game data, the sounds'
// synthesis, the sprites (decoding and textures) and the fonts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ChildRun.h"
#include "CpuClock.h"
#include "engine/app/AppContext.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "scenes/GameScene.h"

using namespace engine;

namespace {

const std::string kData = PRESSMORA_SOURCE_DIR "/data";

void BM_StartupToFirstFrame(benchmark::State& state) {
  const std::string save = "/tmp/pressmora_bench_start_" + std::to_string(getpid()) + ".db";
  double cpu = 0, peak = 0;
  for (auto _ : state) {
    std::remove(save.c_str());
    const ChildCost c = ChildRun::Game({"--headless", "--frames", "1", "--save", save});
    if (c.exitCode != 0) state.SkipWithError("the game did not start");
    state.SetIterationTime(c.wallSeconds);
    cpu += c.cpuSeconds;
    peak = c.peakMiB;
  }
  std::remove(save.c_str());
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations()) * 1e3;
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// A world with the headless renderer, as the game starts one.
struct Started {
  World world;
  Started(bool sprites) {
    world.Service<Graphics>().Init({true, 540, 960, "bench"});
    world.Service<AppContext>().dataDir = kData;
    world.Service<Fonts>().SetAssetDirectory(PRESSMORA_ASSET_DIR);
    if (sprites) world.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR);
  }
};

void BM_StartupSprites(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<Started>(false);
    state.ResumeTiming();
    s->world.Service<SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR);
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupSprites)->Iterations(5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_StartupData(benchmark::State& state) {
  Started s(true);
  std::string error;
  for (auto _ : state)
    if (!pressmora::GameScene::LoadData(s.world, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_StartupData)->Unit(benchmark::kMillisecond);

void BM_StartupSounds(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    ClipLibrary clips = SoundSynth{}.LoadLibrary(kData + "/sounds.json", error);
    if (clips.empty()) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(clips);
  }
}
BENCHMARK(BM_StartupSounds)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The faces the game's labels open at start-up, at the sizes the first screen uses.
void BM_StartupFonts(benchmark::State& state) {
  for (auto _ : state) {
    World w;
    Fonts& fonts = w.Service<Fonts>();
    fonts.SetAssetDirectory(PRESSMORA_ASSET_DIR);
    for (const char* face : {"LeagueSpartan-Bold", "LeagueSpartan-ExtraBold"})
      for (int size : {20, 28, 40, 56}) benchmark::DoNotOptimize(fonts.Get(face, size));
  }
}
BENCHMARK(BM_StartupFonts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
