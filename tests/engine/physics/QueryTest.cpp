/*
 * Checks overlap and ray queries against four colliders without bodies, whose positions give every
 * expected result by simple arithmetic. The fixture builds the row and the diamond afresh for each
 * test, and the tests ask the physics service directly. No test steps the world, so the queries
 * must see colliders as soon as they are created, moved or put on a layer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PhysicsTestKit.h"

using namespace engine;
using namespace engine::testkit;

namespace {

// In a row along y = 0: a trigger on Default, a box on Product, a circle on CrushingProduct;
// and a box turned 45 degrees (a diamond) above them.
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    w.GetLayers().Define(8, "Product");
    w.GetLayers().Define(9, "CrushingProduct");
    trigger = Trigger("trigger", {-1.5f, 0}, {1, 1});
    box = Box("box", {0, 0}, {1, 1}, false);
    box->gameObject()->SetLayer(8);
    GameObject* c = Object("circle", {1.5f, 0});
    c->SetLayer(9);
    circle = c->AddComponent<CircleCollider2D>();
    GameObject* d = Object("diamond", {0, 3});
    d->transform()->SetRotation(45);
    diamond = d->AddComponent<BoxCollider2D>();
  }
  uint32_t Mask(std::initializer_list<const char*> names) { return w.GetLayers().GetMask(names); }
  // Collects the hits as a set of names, so the order in which the query reports them does not
  // matter. The buffer of 8 is larger than the four colliders in the scene, so no hit is cut off.
  std::set<std::string> Circle(Vec2 at, float r, uint32_t mask) {
    Collider2D* found[8] = {};
    const int n = Physics().OverlapCircle(at, r, found, 8, mask);
    std::set<std::string> names;
    for (int i = 0; i < n; ++i) names.insert(found[i]->gameObject()->GetName());
    return names;
  }

  BoxCollider2D* trigger = nullptr;
  BoxCollider2D* box = nullptr;
  CircleCollider2D* circle = nullptr;
  BoxCollider2D* diamond = nullptr;
};

using Names = std::set<std::string>;

TEST_F(QueryTest, OverlapCircleKeepsToTheLayerMask) {
  struct Case {
    uint32_t mask;
    Names expected;
  };
  const Case cases[] = {
      {Physics2D::kAllLayers, {"trigger", "box", "circle"}},
      {Mask({"Product"}), {"box"}},
      {Mask({"Product", "CrushingProduct"}), {"box", "circle"}},
      {Mask({"Default"}), {"trigger"}},
      {0, {}},
  };
  // A radius of 2 reaches the whole row, but not the diamond: its lowest corner is at 3 - 0.707 =
  // 2.293.
  for (const Case& c : cases) EXPECT_EQ(Circle({0, 0}, 2, c.mask), c.expected) << "mask " << c.mask;
  Physics().SetQueriesHitTriggers(false);
  EXPECT_EQ(Circle({0, 0}, 2, Physics2D::kAllLayers), (Names{"box", "circle"}));
}

TEST_F(QueryTest, OverlapCircleFillsNoMoreThanTheCallersCapacity) {
  Collider2D* found[4] = {nullptr, nullptr, nullptr, nullptr};
  // Three colliders are in range but only two may be written: the result is the number stored, and
  // the slots past the capacity stay untouched.
  EXPECT_EQ(Physics().OverlapCircle({0, 0}, 2, found, 2, Physics2D::kAllLayers), 2);
  EXPECT_NE(found[0], found[1]);
  EXPECT_EQ(found[2], nullptr);
  EXPECT_EQ(Physics().OverlapCircle({0, 0}, 2, found, 0, Physics2D::kAllLayers), 0);
  // A null buffer gives 0 whatever capacity is claimed.
  EXPECT_EQ(Physics().OverlapCircle({0, 0}, 2, nullptr, 4, Physics2D::kAllLayers), 0);
}

TEST_F(QueryTest, OverlapTestsTheShapeNotItsBounds) {
  // Inside the diamond's bounding square but off its edge; then touching its right tip.
  EXPECT_EQ(Circle({0.6f, 3.6f}, 0.1f, Physics2D::kAllLayers), Names{});
  // The tip is at x = 0.707, half the diagonal of a unit square, and the circle reaches in to 0.78
  // - 0.1 = 0.68.
  EXPECT_EQ(Circle({0.78f, 3}, 0.1f, Physics2D::kAllLayers), Names{"diamond"});
  EXPECT_EQ(Physics().OverlapPoint({0.6f, 3.6f}), nullptr);
  EXPECT_EQ(Physics().OverlapPoint({0.6f, 3.0f}), diamond);
}

TEST_F(QueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
  box->transform()->SetPosition({10, 10, 0});
  EXPECT_EQ(Circle({10, 10}, 0.1f, Physics2D::kAllLayers), Names{"box"});
  EXPECT_EQ(Physics().OverlapPoint({0, 0}), nullptr);
}

TEST_F(QueryTest, OverlapPointAndRaycastTakeTheMask) {
  EXPECT_EQ(Physics().OverlapPoint({0, 0}, Mask({"Product"})), box);
  EXPECT_EQ(Physics().OverlapPoint({0, 0}, Mask({"CrushingProduct"})), nullptr);
  EXPECT_EQ(Physics().OverlapPoint({1.5f, 0.4f}), circle);

  struct Case {
    uint32_t mask;
    Collider2D* hit;
    // World units from the ray's start at x = -5 to the near face: the trigger's is at -2 (3), the
    // box's at -0.5 (4.5), the circle's at 1 (6). A miss leaves 0.
    float distance;
  };
  const Case cases[] = {
      {Physics2D::kAllLayers, trigger, 3.0f},
      {Mask({"Product"}), box, 4.5f},
      {Mask({"CrushingProduct"}), circle, 6.0f},
      {Mask({"UI"}), nullptr, 0},
  };
  for (const Case& c : cases) {
    // The direction has length 2 on purpose: distances must come out in world units, not in
    // multiples of the vector given.
    RaycastHit2D hit = Physics().Raycast({-5, 0}, {2, 0}, 20, c.mask);
    EXPECT_EQ(hit.collider, c.hit) << "mask " << c.mask;
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    if (hit) {
      EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
  }
  // The ray ends at x = -3, one unit before the trigger's face.
  EXPECT_FALSE(Physics().Raycast({-5, 0}, {1, 0}, 2));  // too short
}

}  // namespace
