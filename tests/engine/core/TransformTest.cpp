/*
 * Checks position, rotation, scale, active state and sibling order of Transforms as they are
 * placed and moved between parents. Placements are worked out by hand and compared through
 * ExpectNear, whose 1e-4 tolerance absorbs the float error of rotations.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPlacementThroughTheHierarchy) {
  World w;
  Transform* p = w.CreateGameObject("p")->transform();
  Transform* c = w.CreateGameObject("c", p)->transform();
  p->SetLocalPosition({10, 0, 1});
  p->SetLocalEulerAngles({0, 0, 90});
  p->SetLocalScale({2, 2, 1});
  c->SetLocalPosition({1, 0, 2});
  // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2) and moved by (10, 0)
  // to (10, 2); z adds up as 1 + 2.
  ExpectNear(c->GetPosition(), {10, 2, 3});
  EXPECT_NEAR(c->GetEulerAngles().z, 90, 1e-4f);
  ExpectNear(c->GetLossyScale(), {2, 2, 1});
  // The same steps undone: (10, 4) less (10, 0) is (0, 4), turned back (4, 0), halved (2, 0); z is
  // 0 - 1.
  c->SetPosition({10, 4, 0});
  ExpectNear(c->GetLocalPosition(), {2, 0, -1});
  Vec2 back = c->InverseTransformPoint({10, 4});
  EXPECT_NEAR(back.x, 0, 1e-4f);
  EXPECT_NEAR(back.y, 0, 1e-4f);
}

TEST(TransformTest, ReparentKeepingOrNotTheWorldPlacement) {
  World w;
  Transform* a = w.CreateGameObject("a")->transform();
  Transform* b = w.CreateGameObject("b")->transform();
  Transform* c = w.CreateGameObject("c", a)->transform();
  a->SetPosition({5, 5, 0});
  b->SetPosition({-3, 1, 0});
  b->SetLocalScale({2, 2, 1});
  c->SetLocalPosition({1, 1, 0});
  // c is at (6, 6) in the world; to stay there under b its local position becomes ((6 + 3) / 2, (6
  // - 1) / 2) = (4.5, 2.5), which the later move with false carries over unchanged.
  c->SetParent(b, true);
  ExpectNear(c->GetPosition(), {6, 6, 0});
  ExpectNear(c->GetLossyScale(), {1, 1, 1});
  c->SetParent(a, false);
  ExpectNear(c->GetLocalPosition(), {4.5f, 2.5f, 0});
  ExpectNear(c->GetPosition(), {9.5f, 7.5f, 0});
  EXPECT_EQ(a->GetChildCount(), 1);
  EXPECT_EQ(b->GetChildCount(), 0);
  a->SetParent(c);  // would make a cycle: ignored
  EXPECT_EQ(a->GetParent(), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  World w;
  GameObject* off = w.CreateGameObject("off");
  off->SetActive(false);
  GameObject* g = w.CreateGameObject("g");
  EXPECT_TRUE(g->IsActiveInHierarchy());
  g->transform()->SetParent(off->transform());
  EXPECT_FALSE(g->IsActiveInHierarchy());
  // Moves g to the root; its own flag was never cleared, so it is active again.
  g->transform()->SetParent(nullptr);
  EXPECT_TRUE(g->IsActiveInHierarchy());
}

TEST(TransformTest, SiblingOrder) {
  World w;
  Transform* p = w.CreateGameObject("p")->transform();
  Transform* a = w.CreateGameObject("a", p)->transform();
  Transform* b = w.CreateGameObject("b", p)->transform();
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), a);
}

}  // namespace
