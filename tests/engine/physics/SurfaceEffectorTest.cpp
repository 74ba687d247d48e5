#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/SurfaceEffector2D.h"

using namespace engine;
using namespace engine::testkit;

namespace {

class SurfaceEffectorTest : public PhysicsTest {
 protected:
  // A long static belt whose top is at y = 0.5.
  SurfaceEffector2D* Belt(float speed) {
    BoxCollider2D* belt = Box("belt", {0, 0}, {40, 1}, false);
    auto* e = belt->gameObject()->AddComponent<SurfaceEffector2D>();
    e->SetSpeed(speed);
    return e;
  }
  Rigidbody2D* Product(bool round) {
    GameObject* go = Object("product", {0, 1.05f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    if (round) {
      go->AddComponent<CircleCollider2D>();
      rb->SetFreezeRotation(true);  // a free wheel would roll at a third of the speed
    } else {
      go->AddComponent<BoxCollider2D>();
    }
    return rb;
  }
};

// Which body Box2D puts first in a contact depends on creation order and shape kinds; the
// belt must carry the same way in every case.
struct BeltCase {
  const char* name;
  bool beltFirst;
  bool round;
  float speed;
};

class SurfaceEffectorOrderTest : public SurfaceEffectorTest, public ::testing::WithParamInterface<BeltCase> {};

TEST_P(SurfaceEffectorOrderTest, CarriesARestingBodyAtTheBeltSpeed) {
  const BeltCase& c = GetParam();
  Rigidbody2D* product = nullptr;
  if (c.beltFirst) {
    Belt(c.speed);
    product = Product(c.round);
  } else {
    product = Product(c.round);
    Belt(c.speed);
  }
  Step(50);  // 1 s to pick up speed
  EXPECT_NEAR(product->GetVelocity().x, c.speed, 0.05f);
  const float x0 = Pos(product).x;
  Step(50);
  EXPECT_NEAR(Pos(product).x - x0, c.speed, 0.05f);
  EXPECT_NEAR(Pos(product).y, 1.0f, 0.05f);  // still on the belt, not tumbling
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SurfaceEffectorOrderTest,
    ::testing::Values(BeltCase{"BeltFirstRight", true, false, 2}, BeltCase{"BeltFirstLeft", true, false, -2},
                      BeltCase{"ProductFirstRight", false, false, 2}, BeltCase{"ProductFirstLeft", false, false, -2},
                      BeltCase{"RoundRight", true, true, 1.5f}, BeltCase{"RoundProductFirstLeft", false, true, -1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurfaceEffectorTest, RestartingAStoppedBeltWakesWhatSleepsOnIt) {
  SurfaceEffector2D* belt = Belt(0);
  Rigidbody2D* product = Product(false);
  Step(100);
  ASSERT_FALSE(product->IsAwake());
  for (int i = 0; i < 50; ++i) {
    belt->SetSpeed(1);  // the line sets its speed every step
    Step();
  }
  EXPECT_NEAR(product->GetVelocity().x, 1.0f, 0.05f);
  belt->SetEnabled(false);
  Step(50);
  EXPECT_NEAR(product->GetVelocity().x, 0.0f, 0.05f);  // friction stops it
}

}  // namespace
