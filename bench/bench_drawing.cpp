// Drawing: a drawn frame of the game screen (simulation, layout and drawing) against bare SDL
// drawing the same quads on the same renderer, timed in turns within one run, so the ratio
// holds under a loaded machine; the SDL calls a frame makes; and what a screenshot adds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "BareSdlDraw.h"
#include "CpuClock.h"
#include "StandardScene.h"
#include "engine/render/Graphics.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

// The size comes from the benchmark's arguments: width, height.
void BM_DrawnFrame(benchmark::State& state) {
  StandardScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Graphics& g = scene.GetWorld().Service<Graphics>();
  scene.Settle();
  g.SetDrawEveryFrame(true);
  for (int i = 0; i < 10; ++i) scene.Frame();  // warm the drawing's caches
  std::vector<DrawnQuad> quads;
  g.RecordQuads(&quads);
  scene.Frame();
  g.RecordQuads(nullptr);
  const BareSdlDraw bare(quads);
  double ours = 0, plain = 0;
  long allocations = 0;
  for (auto _ : state) {
    gAllocations = 0;
    const auto t0 = CpuClock::Now();
    scene.Frame();
    SDL_RenderFlush(g.Sdl());
    const auto t1 = CpuClock::Now();
    allocations += gAllocations;
    bare.Draw(g.Sdl());
    const auto t2 = CpuClock::Now();
    ours += t1 - t0;
    plain += t2 - t1;
    state.SetIterationTime(t1 - t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_sdl_ms"] = plain / n * 1e3;
  state.counters["ratio"] = ours / plain;
  state.counters["quads"] = static_cast<double>(bare.Size());
  state.counters["draw_calls"] = g.DrawCallsLastFrame();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_DrawnFrame)->Args({540, 960})->Args({1080, 1920})->UseManualTime()->Unit(benchmark::kMillisecond);

// A frame with a screenshot against the frame alone, in turns.
void BM_Screenshot(benchmark::State& state) {
  StandardScene scene;
  Graphics& g = scene.GetWorld().Service<Graphics>();
  scene.Settle();
  const std::string path = "/tmp/pressmora_bench_shot_" + std::to_string(getpid()) + ".png";
  double shot = 0, frame = 0;
  for (auto _ : state) {
    g.SetDrawEveryFrame(true);
    const auto t0 = CpuClock::Now();
    scene.Frame();
    SDL_RenderFlush(g.Sdl());
    const auto t1 = CpuClock::Now();
    g.SetDrawEveryFrame(false);
    g.RequestScreenshot(path);
    scene.Frame();
    const auto t2 = CpuClock::Now();
    frame += t1 - t0;
    shot += t2 - t1;
    state.SetIterationTime(t2 - t1);
  }
  std::remove(path.c_str());
  state.counters["extra_ms"] = (shot - frame) / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_Screenshot)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
