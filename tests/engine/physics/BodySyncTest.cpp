/*
 * Checks that transforms and Box2D bodies stay in step in both directions: a transform changed
 * from outside moves its body, and a simulated body writes its pose back to the transform. Tests
 * place objects with the kit's helpers, advance time with Step in fixed steps of 0.02 seconds, or
 * with whole frames where the time scale matters, and compare the two sides. Body counts and
 * fixture addresses show when something was created, dropped or rebuilt.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace engine::testkit;

namespace {

using BodySyncTest = PhysicsTest;

TEST_F(BodySyncTest, MovedTransformTeleportsTheBodyKeepingItsVelocity) {
  Rigidbody2D* rb = Floating("crate", {0, 0});
  rb->SetVelocity({1, 0});
  Step();
  rb->transform()->SetPosition({3, 4, 0});
  rb->transform()->SetRotation(30);
  Step();
  // The teleport to x = 3 happens before the step, which then adds 1 * 0.02. The velocity must be
  // the old one and not one worked out from the jump.
  EXPECT_NEAR(rb->GetPosition().x, 3.02f, 1e-4f);
  EXPECT_NEAR(rb->GetPosition().y, 4.0f, 1e-4f);
  EXPECT_NEAR(rb->GetRotation(), 30.0f, 1e-3f);
  EXPECT_NEAR(rb->GetVelocity().x, 1.0f, 1e-4f);
}

TEST_F(BodySyncTest, SimulationWritesPositionAndRotationBack) {
  Rigidbody2D* faller = Box("faller", {0, 0}, {1, 1}, true)->attachedRigidbody();
  Rigidbody2D* spinner = Floating("spinner", {5, 0});
  // Drag would slow the spin; without it 90 degrees a second for 50 steps, one second, makes 90
  // degrees.
  spinner->SetAngularDrag(0);
  spinner->SetAngularVelocity(90);
  GameObject* label = w.CreateGameObject("label", faller->transform());
  label->transform()->SetLocalPosition({0, 1, 0});
  Step(50);
  // Semi-implicit Euler over 50 steps: y = -g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(faller->transform()->GetPosition().y, -9.81f * 0.0004f * 1275, 1e-3f);
  // The body writes to its own transform only, and the child label keeps its offset of 1 through
  // the hierarchy.
  EXPECT_NEAR(label->transform()->GetPosition().y, faller->transform()->GetPosition().y + 1, 1e-4f);
  EXPECT_NEAR(spinner->transform()->GetRotation(), 90.0f, 0.01f);
  EXPECT_NEAR(spinner->transform()->GetPosition().x, 5.0f, 1e-5f);
}

TEST_F(BodySyncTest, ColliderWithoutABodyFollowsItsTransform) {
  BoxCollider2D* wall = Box("wall", {0, 0}, {1, 1}, false);
  EXPECT_EQ(wall->attachedRigidbody(), nullptr);
  wall->transform()->SetPosition({4, 0, 0});
  // Even without a Rigidbody2D the collider must leave its old place, not just cover the new one.
  Step();
  EXPECT_FALSE(wall->OverlapPoint({0, 0}));
  EXPECT_TRUE(wall->OverlapPoint({4, 0}));
  // Between steps too: the collider catches up when asked.
  wall->transform()->SetPosition({-4, 0, 0});
  EXPECT_NEAR(wall->Bounds().Center().x, -4.0f, 1e-4f);
}

TEST_F(BodySyncTest, KinematicMovePositionArrivesInOneStepAndLeavesNoVelocity) {
  Rigidbody2D* press = Box("press", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic)->attachedRigidbody();
  press->MovePosition({1, -2});
  press->MoveRotation(10);
  Step();
  EXPECT_NEAR(Pos(press).x, 1.0f, 1e-4f);
  EXPECT_NEAR(Pos(press).y, -2.0f, 1e-4f);
  EXPECT_NEAR(press->transform()->GetRotation(), 10.0f, 1e-3f);
  EXPECT_NEAR(press->GetVelocity().SqrLength(), 0.0f, 1e-8f);
  // A second step without a new target. Covering 2 units in one step takes a speed of 100, and if
  // any of that were left the press would go on to y = -4.
  Step();
  EXPECT_NEAR(Pos(press).y, -2.0f, 1e-4f);
}

TEST_F(BodySyncTest, TimeScaleZeroRunsNoStepsAndFreezesBodies) {
  Rigidbody2D* faller = Box("faller", {0, 0}, {1, 1}, true)->attachedRigidbody();
  w.Frame(1 / 60.f);
  w.Frame(1 / 60.f);
  const Vec2 at = Pos(faller);
  Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) {
    w.Frame(1 / 60.f);
    EXPECT_EQ(w.FixedStepsLastFrame(), 0);
  }
  // Compared exactly: with no fixed steps the transform may not drift at all.
  EXPECT_EQ(Pos(faller), at);
  // Set back to 1 so that the bodies move again. Six frames make 0.1 seconds, enough for several
  // fixed steps.
  Time::SetTimeScale(1);
  for (int i = 0; i < 6; ++i) w.Frame(1 / 60.f);
  EXPECT_LT(Pos(faller).y, at.y);
}

TEST_F(BodySyncTest, ScaleChangeRebuildsTheShapeAndNothingElseDoes) {
  Rigidbody2D* rb = Floating("product", {0, 0});
  auto* box = rb->gameObject()->GetComponent<BoxCollider2D>();
  Step();
  // The fixture's address stands for the built shape: a rebuild would replace the fixture, so the
  // same pointer later means the shape was kept.
  const b2Fixture* built = rb->GetBody()->GetFixtureList();
  rb->SetVelocity({1, 0});
  rb->transform()->SetPosition({0, 0, 0});
  rb->transform()->SetRotation(20);
  Step(3);
  // Returns to the starting pose so that the points tested below mean the same as before.
  rb->transform()->SetRotation(0);
  rb->SetVelocity({0, 0});
  rb->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(rb->GetBody()->GetFixtureList(), built);  // moving and turning keep the shape
  EXPECT_TRUE(box->OverlapPoint({0, 0.4f}));

  rb->transform()->SetLocalScale({1.5f, 0.5f, 1});  // squashed as under a press
  Step();
  // The half sizes are now 0.75 and 0.25, so y = 0.4 is outside and (0.7, 0.2) is inside.
  EXPECT_FALSE(box->OverlapPoint({0, 0.4f}));
  EXPECT_TRUE(box->OverlapPoint({0.7f, 0.2f}));
  const Rect b = box->Bounds();
  EXPECT_NEAR(b.w, 1.5f, 1e-4f);
  EXPECT_NEAR(b.h, 0.5f, 1e-4f);

  rb->transform()->SetLocalScale({1.5f, 0, 1});  // flat: no shape, no failure
  Step();
  EXPECT_FALSE(box->HasShapes());
  // The scale of zero left no shapes, so this shows that they are built again when the size
  // returns.
  rb->transform()->SetLocalScale({1, 1, 1});
  Step();
  EXPECT_TRUE(box->OverlapPoint({0, 0.4f}));
}

TEST_F(BodySyncTest, ParentScaleReachesChildColliders) {
  GameObject* root = Object("root", {0, 0});
  root->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject* child = w.CreateGameObject("child", root->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  auto* ball = child->AddComponent<CircleCollider2D>();
  root->transform()->SetLocalScale({2, 1, 1});
  Step();
  // Centre at x = 2, radius 0.5 * 2 (the larger axis).
  EXPECT_TRUE(ball->OverlapPoint({2.9f, 0}));
  EXPECT_TRUE(ball->OverlapPoint({2, 0.9f}));
  EXPECT_FALSE(ball->OverlapPoint({3.1f, 0}));
  // Tells the scaled circle from an unscaled one: at centre 1 with radius 0.5 it would cover x =
  // 0.9, but the scaled one begins at x = 1.
  EXPECT_FALSE(ball->OverlapPoint({0.9f, 0}));
}

TEST_F(BodySyncTest, BodiesComeAndGoWithTheirComponents) {
  BoxCollider2D* box = Box("box", {0, 0}, {1, 1}, false);
  EXPECT_EQ(Physics().BodyCount(), 1);  // its own static body
  auto* rb = box->gameObject()->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  // Still one: the collider has moved from its own static body to that of the Rigidbody2D, which
  // must not leave the static one behind.
  EXPECT_EQ(Physics().BodyCount(), 1);
  Step(5);
  EXPECT_LT(Pos(box).y, 0);  // now it falls
  box->gameObject()->SetActive(false);
  EXPECT_EQ(Physics().BodyCount(), 0);
  box->gameObject()->SetActive(true);
  EXPECT_EQ(Physics().BodyCount(), 1);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(rb->GetVelocity(), Vec2{});  // a fresh body
  w.DestroyImmediate(rb);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // Without the Rigidbody2D the collider gets a static body of its own again, so the box hangs
  // where it was during the next five steps.
  EXPECT_EQ(Physics().BodyCount(), 1);
  const Vec2 at = Pos(box);
  Step(5);
  EXPECT_EQ(Pos(box), at);
  w.DestroyImmediate(box->gameObject());
  EXPECT_EQ(Physics().BodyCount(), 0);
}

}  // namespace
