/*
 * Checks how a rigidbody answers to forces, mass, gravity, drag and changes of type or simulation
 * state. Each test sets up a body, steps the world in frames of 0.02 s and compares velocity or
 * position with values worked out by hand. Bodies without gravity are used where falling would
 * blur the result.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace engine;
using namespace engine::testkit;

namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ForcesAndImpulsesFollowTheMass) {
  Rigidbody2D* rb = Floating("crate", {0, 0}, {2, 1});
  rb->SetMass(2);
  EXPECT_FLOAT_EQ(rb->GetMass(), 2);
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->GetVelocity().x, 2.0f, 1e-5f);  // at once
  rb->AddForce({0, 10});                          // over the next step
  Step();
  EXPECT_NEAR(rb->GetVelocity().y, 10.0f / 2 * 0.02f, 1e-5f);
  Step();
  EXPECT_NEAR(rb->GetVelocity().y, 0.1f, 1e-5f);  // forces last one step

  // From here the mass comes from the collider's area and density, replacing the 2 set above.
  rb->SetUseAutoMass(true);
  rb->gameObject()->GetComponent<BoxCollider2D>()->SetDensity(3);
  EXPECT_NEAR(rb->GetMass(), 6.0f, 1e-4f);  // 2 x 1 units at density 3
}

TEST_F(RigidbodyTest, OffCentreForceTurnsUnlessRotationIsFrozen) {
  for (bool frozen : {false, true}) {
    // The two bodies start 5 units apart because the free one keeps flying while the frozen one is
    // tested: it gets only to about x = 2.
    Rigidbody2D* rb = Floating(frozen ? "frozen" : "free", {frozen ? 5.0f : 0.0f, 0});
    rb->SetFreezeRotation(frozen);
    // Pushing the top to the right turns it clockwise (negative degrees).
    rb->AddForceAtPosition({10, 0}, Pos(rb) + Vec2{0, 0.5f}, ForceMode2D::Impulse);
    // Adds to the turn from the push: 10 at an arm of 0.5 gives -5, and this gives -1 more, both
    // clockwise.
    rb->AddTorque(-1, ForceMode2D::Impulse);
    Step(5);
    if (frozen) {
      EXPECT_FLOAT_EQ(rb->GetAngularVelocity(), 0);
      EXPECT_FLOAT_EQ(rb->transform()->GetRotation(), 0);
    } else {
      EXPECT_LT(rb->GetAngularVelocity(), -100);
      EXPECT_LT(rb->transform()->GetRotation(), -5);
    }
    EXPECT_NEAR(rb->GetVelocity().x, 10.0f, 1e-4f);
  }
}

TEST_F(RigidbodyTest, GravityScaleAndDrag) {
  struct Case {
    float gravityScale, drag, expectedFall;  // after 1 s
  };
  // Velocity is updated before position, so 50 steps at gravity 9.81 fall 9.81 * 0.02 * 0.02 * (1
  // + 2 + ... + 50) = 5.003, not the 4.905 of the exact formula. With drag 5 the speed levels off
  // near 9.81 / 5 = 1.96, hence about 1.6 in the first second and the wider tolerance.
  const Case cases[] = {{0, 0, 0}, {1, 0, 5.003f}, {2, 0, 10.006f}, {1, 5, 1.6f}};
  for (const Case& c : cases) {
    // A world of its own for each case, so that no earlier body can get in the way.
    World local;
    GameObject* go = local.CreateGameObject("body");
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    rb->SetGravityScale(c.gravityScale);
    rb->SetDrag(c.drag);
    for (int i = 0; i < 50; ++i) local.Frame(0.02f);
    EXPECT_NEAR(-go->transform()->GetPosition().y, c.expectedFall, c.drag > 0 ? 0.2f : 1e-3f)
        << "gravity " << c.gravityScale << " drag " << c.drag;
  }
}

TEST_F(RigidbodyTest, UnsimulatedBodyNeitherMovesNorShowsInQueries) {
  Rigidbody2D* rb = Box("crate", {0, 0}, {1, 1}, true)->attachedRigidbody();
  rb->SetSimulated(false);
  Step(10);
  EXPECT_EQ(Pos(rb), Vec2{});
  EXPECT_EQ(Physics().OverlapPoint({0, 0}), nullptr);
  rb->SetSimulated(true);
  // The body is back in queries at once, before any step.
  EXPECT_NE(Physics().OverlapPoint({0, 0}), nullptr);
  Step(10);
  EXPECT_LT(Pos(rb).y, 0);
}

TEST_F(RigidbodyTest, TypeChangesStopAndRestartTheBody) {
  Rigidbody2D* rb = Box("crate", {0, 0}, {1, 1}, true)->attachedRigidbody();
  Step(5);
  rb->SetBodyType(RigidbodyType2D::Static);
  const Vec2 at = Pos(rb);
  Step(10);
  EXPECT_EQ(Pos(rb), at);
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  // Sets both components, so no falling speed from the dynamic phase can carry over into the y
  // check.
  rb->SetVelocity({1, 0});
  Step(50);
  EXPECT_NEAR(Pos(rb).x, 1.0f, 1e-4f);  // no gravity for kinematic bodies
  EXPECT_NEAR(Pos(rb).y, at.y, 1e-5f);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(rb->GetMass(), 1);  // the set mass comes back
  Step(5);
  EXPECT_LT(Pos(rb).y, at.y);
}

}  // namespace
