// A busy line must not touch the heap once it runs: count every operator new (Box2D
// itself allocates from its own block pools).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "PhysicsTestKit.h"
#include "engine/physics/SurfaceEffector2D.h"

#include "support/AllocationCounter.h"

using namespace engine;
using namespace engine::testkit;

namespace {

using SteadyStateTest = PhysicsTest;

TEST_F(SteadyStateTest, RunningLineAllocatesNothingPerStep) {
  BoxCollider2D* belt = Box("belt", {0, 0}, {60, 1}, false);
  belt->gameObject()->AddComponent<SurfaceEffector2D>()->SetSpeed(2);
  Recorder* areaLog = Record(Trigger("area", {0, 1}, {1.5f, 1}));
  std::vector<Rigidbody2D*> products;
  for (int i = 0; i < 12; ++i)
    products.push_back(Box("product", {-12.0f + 1.5f * i, 1.05f}, {0.8f, 0.8f}, true)->attachedRigidbody());
  Collider2D* found[10];
  int frame = 0;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) {
      // One product squashed and released in turn, as under a press.
      products[5]->transform()->SetLocalScale({1, frame % 2 ? 0.8f : 1.0f, 1});
      Physics().OverlapCircle({0, 1}, 2, found, 10, Physics2D::kAllLayers);
      w.Frame(0.02f);
    }
  };
  run(100);  // warm up: buffers and pools reach their size
  gAllocations = 0;
  gCounting = true;
  run(200);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_GE(areaLog->triggerExit, 3);  // products did pass through the area meanwhile
}

}  // namespace
