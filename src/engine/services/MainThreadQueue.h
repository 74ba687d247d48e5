// The hand-off from worker threads to the main thread: a worker posts a job, and the world
// runs every posted job once a frame, first thing in the Input phase (before Update), so code
// that keeps game state never runs off the main thread and needs no locks of its own.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class World;

class MainThreadQueue {
 public:
  // Before Input's own hook, so results are in place for everything that reads the frame.
  static constexpr int kHookOrder = -1000;

  MainThreadQueue();  // not hooked: the owner calls Drain
  explicit MainThreadQueue(World& world);
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Any thread.
  void Post(std::function<void()> job);
  // Main thread: runs, in order, the jobs posted before the call; a job posted while they run
  // waits for the next drain, and a Drain called from a job does nothing. Returns how many ran.
  int Drain();
  int PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;  // swapped with pending_: no allocation per frame
  bool draining_ = false;
};

}  // namespace engine
