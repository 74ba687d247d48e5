// Routines started over and over (a sound waiting for its end, a fade, each with a nested
// step) must not touch the heap once their frames have been made: frames are recycled.
#include <gtest/gtest.h>

#include "engine/core/FramePool.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

struct Restarter : Component {
  int finished = 0;
  Routine Step(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
  }
  Routine Fade() {
    co_await WaitForSeconds(0.03f);
    co_await Step(2);
    ++finished;
  }
  void Update() override {
    StartRoutine(Fade());
    StartRoutine(Step(1));
  }
};

TEST(RoutineAllocationTest, RoutinesStartedEveryFrameReuseTheirFrames) {
  World w;
  auto* r = w.CreateGameObject("r")->AddComponent<Restarter>();
  for (int i = 0; i < 30; ++i) w.Frame(1 / 60.0f);  // the most that run at once have been made
  ASSERT_GT(r->finished, 0);
  EXPECT_GT(FramePool::Idle(), 0u);
  const int before = r->finished;
  gAllocations = 0;
  for (int i = 0; i < 200; ++i) w.Frame(1 / 60.0f);
  EXPECT_EQ(gAllocations, 0);
  EXPECT_GT(r->finished, before + 150);
}

}  // namespace
