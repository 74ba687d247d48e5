// Worker threads for start-up work that does not touch the world or the renderer (decoding
// images, synthesising sounds): as many as the machine has cores, at most eight.
#pragma once
#include <functional>

namespace engine {

class Workers {
 public:
  static int Count();
  // Runs job(0, w) ... job(count - 1, w) on the workers and the calling thread, w being the
  // running thread's number (0 .. Count() - 1, for per-thread scratch); returns when all have
  // run. Each job runs once, on one thread; jobs must not throw.
  static void ForEach(int count, const std::function<void(int index, int worker)>& job);
};

}  // namespace engine
