/*
 * Shares job indices out through one atomic counter, so a thread that finishes early simply takes
 * the next index and uneven jobs balance themselves.
 */
#include "engine/core/Workers.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

int Workers::Count() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, 8);
}

void Workers::ForEach(int count, const std::function<void(int index, int worker)>& job) {
  if (count <= 0) return;
  std::atomic<int> next{0};
  auto run = [&](int worker) {
    for (int i = next++; i < count; i = next++) job(i, worker);
  };
  // The caller counts as worker 0: with eight cores, three jobs start two helpers, numbered 1 and
  // 2.
  const int helpers = std::min(Count(), count) - 1;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(std::max(helpers, 0)));
  for (int t = 0; t < helpers; ++t) threads.emplace_back(run, t + 1);
  run(0);
  for (std::thread& t : threads) t.join();
}

}  // namespace engine
