/*
 * Collects jobs from any thread in pending_, which Drain swaps with the empty running_ and runs as
 * one batch.
 */
#include "engine/services/MainThreadQueue.h"

#include "engine/core/World.h"

namespace engine {

MainThreadQueue::MainThreadQueue() {
  pending_.reserve(16);
  running_.reserve(16);
}

MainThreadQueue::MainThreadQueue(World& world) : MainThreadQueue() {
  world.AddHook(Phase::Input, kHookOrder, [this] { Drain(); });
}

void MainThreadQueue::Post(std::function<void()> job) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(job));
}

int MainThreadQueue::Drain() {
  if (draining_) return 0;
  {
    // Held only for the swap: the jobs run unlocked, so a job can call Post without deadlocking on
    // this mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.empty()) return 0;
    running_.swap(pending_);
  }
  draining_ = true;
  const int n = static_cast<int>(running_.size());
  for (auto& job : running_) job();
  running_.clear();
  draining_ = false;
  return n;
}

int MainThreadQueue::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(pending_.size());
}

}  // namespace engine
