// A world with its tweener, stepped in fixed frames.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tweener.h"

namespace engine::testing {

// Each test gets a new fixture object, and so a world of its own.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1 / 60.0f;

  static void Run(World& world, float seconds, float dt = kDt) {
    // Rounds to whole frames; truncating could drop one when the division lands just below an
    // integer.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  void Run(float seconds, float dt = kDt) { Run(w, seconds, dt); }
  Transform* Make(const char* name = "t") { return w.CreateGameObject(name)->transform(); }
  float X(const Transform* t) const { return t->GetPosition().x; }

  World w;
  // Declared after the world, whose service it refers to.
  Tweener& tw = w.Service<Tweener>();
};

}  // namespace engine::testing
