/*
 * Checks how World::Frame turns frame times into fixed steps and scaled time, how routines wait
 * and stop, and how events cope with listeners that change. Runner's routines append words to the
 * vector behind gTrace as they pass their waits, and the RoutineTest fixture sets that pointer
 * before the test body. A routine runs to its first wait inside StartRoutine and is resumed by
 * later frames, so a loop's count is one ahead of the frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct StepCounter : Component {
  int fixed = 0;
  int updates = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
};

TEST(TimeTest, FixedStepCountsForFrameTimes) {
  struct Case {
    float frame;
    int frames;
    int expectedSteps;
  };
  // With a 20 ms step, 60 frames of 1/60 s make 1 s and so 50 steps. Time short of a step carries
  // over: 0.05 s is 2.5 steps, so four frames give 10, not 8. The 1 s frame counts as 0.333 s,
  // which holds 16 whole steps.
  const Case cases[] = {
      {1 / 60.f, 60, 50},   // headless: 3 steps every 5 frames... 50 a second
      {0.02f, 10, 10},
      {0.05f, 4, 10},
      {1.0f, 1, 16},        // a long frame is clamped to a third of a second
      {0.001f, 19, 0},
  };
  for (const Case& c : cases) {
    // A fresh world keeps leftovers apart: the 1 s case leaves about 13 ms, which with the last
    // case's 19 ms would make a step where 0 is expected.
    World w;
    auto* s = w.CreateGameObject()->AddComponent<StepCounter>();
    for (int i = 0; i < c.frames; ++i) w.Frame(c.frame);
    EXPECT_EQ(s->fixed, c.expectedSteps) << "frame " << c.frame;
    EXPECT_EQ(s->updates, c.frames);
  }
}

TEST(TimeTest, TimeScaleZeroFreezesScaledTimeAndFixedSteps) {
  World w;
  auto* s = w.CreateGameObject()->AddComponent<StepCounter>();
  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) w.Frame(1 / 60.f);
  EXPECT_EQ(s->fixed, 0);
  EXPECT_EQ(s->updates, 30);
  EXPECT_DOUBLE_EQ(Time::GameTime(), 0);
  EXPECT_NEAR(Time::UnscaledTime(), 0.5, 1e-5);
  EXPECT_EQ(Time::FrameCount(), 30);
  Time::SetTimeScale(2);
  w.Frame(1 / 60.f);
  EXPECT_NEAR(Time::DeltaTime(), 2 / 60.f, 1e-6);
}

std::vector<std::string>* gTrace;

struct Runner : Component {
  Routine Waits(float seconds) {
    gTrace->push_back("begin");
    co_await WaitForSeconds(seconds);
    gTrace->push_back("scaled");
    co_await WaitForSecondsRealtime(seconds);
    gTrace->push_back("real");
  }
  Routine Child() {
    gTrace->push_back("child");
    co_await NextFrame();
    gTrace->push_back("child done");
  }
  Routine Parent() {
    co_await Child();
    gTrace->push_back("parent");
    // Captures the raw this pointer, not a copy of flag, so the change the test makes later is
    // seen.
    co_await WaitUntil([this] { return flag; });
    gTrace->push_back("flag");
    co_await WaitForEndOfFrame();
    gTrace->push_back("eof");
    co_await WaitForFixedUpdate();
    gTrace->push_back("fixed");
  }
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  bool flag = false;
  int ticks = 0;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &trace; }
  std::vector<std::string> trace;
};

TEST_F(RoutineTest, SecondsWaitsUnderTimeScaleZeroAndOne) {
  World w;
  auto* r = w.CreateGameObject()->AddComponent<Runner>();
  r->StartRoutine(r->Waits(1.0f));
  EXPECT_EQ(trace.size(), 1u);  // runs at once to its first wait
  Time::SetTimeScale(0);
  for (int i = 0; i < 120; ++i) w.Frame(1 / 60.f);
  EXPECT_EQ(trace.size(), 1u);
  Time::SetTimeScale(1);
  // 59 frames are about 0.983 s, just short of the wait; the 60th completes it. The 120 frames at
  // scale zero added nothing.
  for (int i = 0; i < 59; ++i) w.Frame(1 / 60.f);
  EXPECT_EQ(trace.size(), 1u);
  w.Frame(1 / 60.f);
  EXPECT_EQ(trace.back(), "scaled");
  Time::SetTimeScale(0);  // real time still runs
  for (int i = 0; i < 60; ++i) w.Frame(1 / 60.f);
  EXPECT_EQ(trace.back(), "real");
}

TEST_F(RoutineTest, NestedRoutinesAndEveryWaitKind) {
  World w;
  auto* r = w.CreateGameObject()->AddComponent<Runner>();
  r->StartRoutine(r->Parent());
  EXPECT_EQ(trace, (std::vector<std::string>{"child"}));
  w.Frame(0.001f);
  EXPECT_EQ(trace.back(), "parent");
  w.Frame(0.001f);
  EXPECT_EQ(trace.back(), "parent");
  r->flag = true;
  w.Frame(0.001f);
  EXPECT_EQ(trace.back(), "eof");  // until, then the end of the same frame
  w.Frame(0.001f);
  EXPECT_EQ(trace.back(), "eof");  // no fixed step in a 1 ms frame
  // The four 1 ms frames before left 4 ms; with these 30 ms the total of 34 ms holds one fixed
  // step, which ends the last wait.
  w.Frame(0.03f);
  EXPECT_EQ(trace.back(), "fixed");
  EXPECT_EQ(w.Routines().Count(), 0);
}

TEST_F(RoutineTest, StoppedOnDeactivationAndDestructionAndOwnedByItsHost) {
  World w;
  auto* a = w.CreateGameObject("a")->AddComponent<Runner>();
  auto* b = w.CreateGameObject("b")->AddComponent<Runner>();
  // Started by a on b: it belongs to b.
  RoutineId id = b->StartRoutine(a->Forever());
  EXPECT_NE(id, 0u);
  w.Frame(0.01f);
  EXPECT_EQ(a->ticks, 2);
  a->gameObject()->SetActive(false);
  w.Frame(0.01f);
  EXPECT_EQ(a->ticks, 3);  // still running: b hosts it
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(w.Routines().IsRunning(id));
  EXPECT_EQ(b->StartRoutine(b->Forever()), 0u);  // cannot start on an inactive object

  b->gameObject()->SetActive(true);
  b->StartRoutine(b->Forever());
  // Destroy is deferred, so the count is checked after a frame has carried it out.
  w.Destroy(b->gameObject());
  w.Frame(0.01f);
  EXPECT_EQ(w.Routines().Count(), 0);
}

TEST_F(RoutineTest, StopFromInsideAndStopAll) {
  struct SelfStop : Component {
    RoutineId id = 0;
    int runs = 0;
    Routine Loop() {
      for (;;) {
        // Stops the routine from inside its own body: runs is 1 within StartRoutine, 2 in the
        // first frame and 3 in the second, and the wait that follows is not resumed.
        if (++runs == 3) StopRoutine(id);
        co_await NextFrame();
      }
    }
  };
  World w;
  auto* s = w.CreateGameObject()->AddComponent<SelfStop>();
  s->id = s->StartRoutine(s->Loop());
  for (int i = 0; i < 10; ++i) w.Frame(0.01f);
  EXPECT_EQ(s->runs, 3);
  // runs goes on to 4 and 5 here, so the stop at 3 is not hit again and both loops are left for
  // StopAllRoutines.
  s->StartRoutine(s->Loop());
  s->StartRoutine(s->Loop());
  EXPECT_EQ(w.Routines().Count(), 2);
  s->StopAllRoutines();
  EXPECT_EQ(w.Routines().Count(), 0);
}

TEST(EventTest, ListenersChangingWhileRaisingAndOwnerLifetime) {
  World w;
  Event<int> e;
  std::vector<int> got;
  // Declared before the first listener, which captures it by reference; the id is filled in by the
  // later Add.
  ListenerId second = 0;
  e.Add([&](int v) {
    got.push_back(v);
    e.Remove(second);                           // removed before its turn: skipped
    e.Add([&](int x) { got.push_back(x * 10); });  // added: not called by this raise
  });
  second = e.Add([&](int v) { got.push_back(-v); });
  e.Raise(1);
  EXPECT_EQ(got, (std::vector<int>{1}));
  got.clear();
  // Gives 2 from the first listener and 20 from the one added during the first raise; the one
  // added now waits its turn, and removing second again does nothing.
  e.Raise(2);
  EXPECT_EQ(got.size(), 2u);

  Event<> plain;
  plain.Raise();  // no listeners: nothing happens
  auto* c = w.CreateGameObject()->AddComponent<StepCounter>();
  int calls = 0;
  // Ties the listener to the component, so destroying its object also takes it off the event and
  // the last raise leaves calls at 1.
  c->Listen(plain, [&] { ++calls; });
  plain.Raise();
  w.DestroyImmediate(c->gameObject());
  plain.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(plain.HasListeners());
}

}  // namespace
