// The simulation frame of the game screen: the standard scene (four floors, operators, about
// thirty products a floor), headless and not drawn, as every headless run and the balance
// simulator play it. real_time_x is game seconds per wall second. allocs_per_frame must be 0.
#include <benchmark/benchmark.h>

#include "StandardScene.h"
#include "support/AllocationCounter.h"

namespace {

void BM_SimulationFrame(benchmark::State& state) {
  StandardScene scene;
  scene.Settle();
  long allocations = 0;
  for (auto _ : state) {
    gAllocations = 0;
    scene.Frame();
    allocations += gAllocations;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["products"] = scene.ProductsOnLines();
  state.counters["objects"] = scene.GetWorld().ObjectCount();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["real_time_x"] = benchmark::Counter(n / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
