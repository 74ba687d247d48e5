#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Waiter : Component {
  Ref<GameObject> other;
  bool done = false;
  Routine WaitForOther() {
    Ref<GameObject> o = other;
    auto gone = [o] { return !o; };  // a capture that owns a shared handle
    co_await WaitUntil(gone);
    done = true;
  }
};

// A condition that captures a handle (named before the await, see Routine.h) is released
// once, whether the routine ends or is dropped with its world.
TEST(RoutineCaptureTest, ConditionCapturesAreReleasedOnceOnEndAndOnTeardown) {
  {
    World w;
    auto* waiter = w.CreateGameObject("w")->AddComponent<Waiter>();
    GameObject* other = w.CreateGameObject("o");
    waiter->other = other;
    waiter->StartRoutine(waiter->WaitForOther());
    w.Frame(0.01f);
    EXPECT_FALSE(waiter->done);
    w.Destroy(other);
    w.Frame(0.01f);
    w.Frame(0.01f);
    EXPECT_TRUE(waiter->done);
  }
  {
    World w;
    auto* waiter = w.CreateGameObject("w")->AddComponent<Waiter>();
    waiter->other = w.CreateGameObject("o");
    waiter->StartRoutine(waiter->WaitForOther());
    w.Frame(0.01f);
  }  // torn down while waiting
}

}  // namespace
