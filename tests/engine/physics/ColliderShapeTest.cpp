/*
 * Checks which points colliders cover and how their shapes act on a falling box. The first four
 * tests build polygons, boxes and circles and query them without stepping the world, so they see
 * the shapes as soon as these are set. The last two drop a box, once onto an edge line and once
 * onto a floor that becomes a trigger under it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using namespace engine::testkit;

namespace {

using ColliderShapeTest = PhysicsTest;

TEST_F(ColliderShapeTest, ConcavePolygonKeepsItsNotch) {
  auto* poly = Object("L", {0, 0})->AddComponent<PolygonCollider2D>();
  // An L: 2 x 2 with the top-right quarter cut away, given clockwise.
  ASSERT_TRUE(poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}));
  // Box2D polygons are convex, so an L needs at least two of them.
  EXPECT_GT(poly->PieceCount(), 1);
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));  // the notch
  Collider2D* found[2];
  // The circle lies within the notch, reaching down to 1.3. A convex hull round the L would run
  // along x + y = 3 and touch it.
  EXPECT_EQ(Physics().OverlapCircle({1.6f, 1.6f}, 0.3f, found, 2), 0);
}

TEST_F(ColliderShapeTest, ManyPointedConvexOutlineIsCoveredWhole) {
  auto* poly = Object("wheel", {0, 0})->AddComponent<PolygonCollider2D>();
  std::vector<Vec2> ring;
  for (int i = 0; i < 20; ++i) ring.push_back({std::cos(i * kPi / 10), std::sin(i * kPi / 10)});
  ASSERT_TRUE(poly->SetPoints(ring));
  // Twenty corners make 18 triangles, and a piece of 8 points holds 6 of them, so three pieces is
  // the least possible.
  EXPECT_GE(poly->PieceCount(), 3);  // at most 8 points a piece
  for (int i = 0; i < 20; ++i) {
    // Aims at the middle of each side, where the outline comes closest to the centre, at about
    // 0.99; the samples at 0.9 are inside, so a miss means a gap between pieces.
    const float a = (i + 0.5f) * kPi / 10;
    EXPECT_TRUE(poly->OverlapPoint({0.9f * std::cos(a), 0.9f * std::sin(a)})) << i;
  }
  EXPECT_FALSE(poly->OverlapPoint({1.05f, 0}));
}

TEST_F(ColliderShapeTest, UnusableOutlinesAreRefusedAndTheOldOneStays) {
  auto* poly = Object("p", {0, 0})->AddComponent<PolygonCollider2D>();
  const std::vector<std::vector<Vec2>> bad = {
      {{0, 0}, {1, 0}},                  // too few
      {{0, 0}, {1, 0}, {2, 0}},          // no area
      {{0, 0}, {1, 1}, {1, 0}, {0, 1}},  // crosses itself
  };
  for (const auto& points : bad) EXPECT_FALSE(poly->SetPoints(points));
  EXPECT_EQ(poly->GetPoints().size(), 4u);
  EXPECT_TRUE(poly->OverlapPoint({0.4f, 0.4f}));  // the default unit square
}

TEST_F(ColliderShapeTest, OffsetsAndRadiiShapeTheColliders) {
  BoxCollider2D* box = Box("box", {0, 0}, {2, 1}, false);
  // The 2-wide box now spans x from 0 to 2 instead of -1 to 1.
  box->SetOffset({1, 0});
  EXPECT_TRUE(box->OverlapPoint({1.9f, 0}));
  EXPECT_FALSE(box->OverlapPoint({-0.1f, 0}));
  const Rect before = box->Bounds();
  box->SetEdgeRadius(0.25f);
  const Rect after = box->Bounds();
  // The radius of 0.25 is added on both sides, so the width grows by 0.5.
  EXPECT_NEAR(after.w - before.w, 0.5f, 1e-4f);
  EXPECT_NEAR(before.x, 0.0f, 1e-4f);

  auto* ball = Object("ball", {5, 0})->AddComponent<CircleCollider2D>();
  ball->SetRadius(1);
  ball->SetOffset({0, 2});
  EXPECT_TRUE(ball->OverlapPoint({5, 2.9f}));
  EXPECT_FALSE(ball->OverlapPoint({5, 0.5f}));
}

TEST_F(ColliderShapeTest, EdgeGroundCatchesAFallingBox) {
  auto* ground = Object("ground", {0, 0})->AddComponent<EdgeCollider2D>();
  ASSERT_TRUE(ground->SetPoints({{-5, 0}, {0, -1}, {5, 0}}));
  // One point makes no edge. The refusal must leave the earlier line in place, as the box lands on
  // it.
  EXPECT_FALSE(ground->SetPoints({{0, 0}}));
  BoxCollider2D* box = Box("box", {0, 2}, {0.5f, 0.5f}, true);
  Step(150);
  // The box bridges the dip with its lower corners on the two slopes, which puts its centre at
  // about -0.7.
  EXPECT_GT(Pos(box).y, -1.0f);  // in the dip, not through it
  EXPECT_LT(Pos(box).y, 0.0f);
}

TEST_F(ColliderShapeTest, TurningIntoATriggerLetsThingsThrough) {
  BoxCollider2D* floor = Box("floor", {0, 0}, {10, 1}, false);
  BoxCollider2D* box = Box("box", {0, 2}, {1, 1}, true);
  Recorder* log = Record(floor);
  Step(50);
  // At rest the centre is at 1: half the floor's height plus half the box's.
  ASSERT_NEAR(Pos(box).y, 1.0f, 0.05f);
  // Switched while the box rests on it: the collision has to end and a trigger contact begin, and
  // the box then falls out of the floor, which ends that contact too. Hence one of each event.
  floor->SetTrigger(true);
  Step(50);
  EXPECT_LT(Pos(box).y, -1.0f);
  EXPECT_EQ(log->collisionEnter, 1);
  EXPECT_EQ(log->collisionExit, 1);
  EXPECT_EQ(log->triggerEnter, 1);
  EXPECT_EQ(log->triggerExit, 1);
}

}  // namespace
