// Whole runs of the real binary, headless:
// - a 10-minute session of a new player (taps three times a second, buys in the market every
//   half minute, flicks between floors, three screenshots): its peak resident memory;
// - 8 hours of game time on the standard scene's save (four open floors, an operator on
//   each, no taps): its wall and CPU time. This one takes minutes; run it on its own with
//   --benchmark_filter=EightHours.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ChildRun.h"
#include "StandardScene.h"
#include "engine/store/KeyValueStore.h"

namespace {

std::string TempPath(const std::string& stem) { return "/tmp/pressmora_bench_" + stem + "_" + std::to_string(getpid()); }

void WriteSessionScript(const std::string& path, const std::string& shots) {
  std::ofstream out(path);
  for (int i = 0; i < 600 * 3; ++i) out << (0.5 + i / 3.0) << " tap 540 700\n";
  for (int s = 15; s < 600; s += 30) out << s << ".1 press ProductRow0/Button\n";
  for (int s = 100; s < 600; s += 120) out << s << ".2 flick up\n" << s + 5 << ".2 flick down\n";
  for (int s : {60, 300, 599}) out << s << ".3 screenshot " << shots << "/shot_" << s << ".png\n";
  out << "600 quit\n";
}

void BM_TenMinuteSession(benchmark::State& state) {
  const std::string dir = TempPath("session");
  const std::string script = dir + ".txt", save = dir + ".db";
  WriteSessionScript(script, dir);
  ChildCost c;
  for (auto _ : state) {
    std::remove(save.c_str());
    c = ChildRun::Game({"--headless", "--seed", "1", "--save", save, "--script", script});
    if (c.exitCode != 0) state.SkipWithError("the session failed");
    state.SetIterationTime(c.wallSeconds);
  }
  state.counters["peak_MiB"] = c.peakMiB;
  state.counters["cpu_s"] = c.cpuSeconds;
  std::remove(save.c_str());
  std::remove(script.c_str());
  for (int s : {60, 300, 599}) std::remove((dir + "/shot_" + std::to_string(s) + ".png").c_str());
  rmdir(dir.c_str());
}
BENCHMARK(BM_TenMinuteSession)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_EightHours(benchmark::State& state) {
  const std::string save = TempPath("eight_hours") + ".db";
  ChildCost c;
  for (auto _ : state) {
    std::remove(save.c_str());
    {
      engine::World w;
      engine::KeyValueStore& store = w.Service<engine::KeyValueStore>();
      std::string error;
      if (!store.Open(save, error)) state.SkipWithError(error.c_str());
      StandardScene::SeedStore(store);
      store.Save();
    }
    c = ChildRun::Game({"--headless", "--seed", "1", "--save", save, "--seconds", "28800"});
    if (c.exitCode != 0) state.SkipWithError("the run failed");
    state.SetIterationTime(c.wallSeconds);
  }
  state.counters["cpu_s"] = c.cpuSeconds;
  state.counters["real_time_x"] = 28800.0 / c.cpuSeconds;
  state.counters["peak_MiB"] = c.peakMiB;
  std::remove(save.c_str());
}
BENCHMARK(BM_EightHours)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
