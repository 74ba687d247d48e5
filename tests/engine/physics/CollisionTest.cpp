/*
 * Drops a unit box onto static ground and checks the contact callbacks and whether the box lands,
 * depending on which layers may collide. The fixture defines two extra layers before each test.
 * The tests then build the scene, attach recorders, step the world and compare the box's height
 * and the recorded counts. A recorder counts only what happens after it is attached, so it goes on
 * before the first step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace engine;
using namespace engine::testkit;

namespace {

class CollisionTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Layers& layers = w.GetLayers();
    layers.Define(8, "Product");
    layers.Define(9, "CrushingProduct");
  }
  int Layer(const char* name) { return w.GetLayers().NameToLayer(name); }
  // Ground's top at y = 0.5; a unit box dropped onto it.
  BoxCollider2D* Ground() { return Box("ground", {0, 0}, {10, 1}, false); }
  BoxCollider2D* Dropped(Vec2 at = {0, 2}) { return Box("box", at, {1, 1}, true); }
};

TEST_F(CollisionTest, LandingReportsOnceToBothFromEachSide) {
  BoxCollider2D* ground = Ground();
  BoxCollider2D* box = Dropped();
  Recorder* groundLog = Record(ground);
  Recorder* boxLog = Record(box);
  // The box's underside falls from y = 1.5 to 0.5 in about 0.45 s, so 50 steps (1 s) leave it time
  // to settle with its centre at 0.5 + 0.5 = 1.
  Step(50);
  EXPECT_NEAR(Pos(box).y, 1.0f, 0.05f);
  EXPECT_EQ(boxLog->collisionEnter, 1);
  EXPECT_EQ(groundLog->collisionEnter, 1);
  EXPECT_EQ(boxLog->triggerEnter, 0);

  // Each side gets the contact from its own point of view: collider is the other party, and the
  // normal and relative velocity change sign. rigidbody is null here because the ground was built
  // without a body.
  const Collision2D& seenByBox = boxLog->lastCollision;
  EXPECT_EQ(seenByBox.collider, ground);
  EXPECT_EQ(seenByBox.otherCollider, box);
  EXPECT_EQ(seenByBox.rigidbody, nullptr);
  EXPECT_EQ(seenByBox.otherRigidbody, box->attachedRigidbody());
  EXPECT_EQ(seenByBox.gameObject(), ground->gameObject());
  EXPECT_GT(seenByBox.normal.y, 0.99f);           // away from the ground, towards the box
  EXPECT_GT(seenByBox.relativeVelocity.y, 3.0f);  // the ground "rises" into the falling box
  EXPECT_NEAR(seenByBox.point.y, 0.5f, 0.05f);
  const Collision2D& seenByGround = groundLog->lastCollision;
  EXPECT_EQ(seenByGround.collider, box);
  EXPECT_LT(seenByGround.normal.y, -0.99f);
  EXPECT_LT(seenByGround.relativeVelocity.y, -3.0f);

  box->transform()->SetPosition({0, 4, 0});
  Step();
  EXPECT_EQ(boxLog->collisionExit, 1);
  EXPECT_EQ(groundLog->collisionExit, 1);
}

struct MatrixCase {
  const char* name;
  const char* boxLayer;
  const char* groundLayer;
  // cutB is read only when this is set, so the two are given together.
  const char* cutA;  // layer pair taken out of the matrix, or null
  const char* cutB;
  bool lands;
};

class CollisionMatrixTest : public CollisionTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(CollisionMatrixTest, BoxLandsOnlyWhereTheLayersCollide) {
  const MatrixCase& c = GetParam();
  if (c.cutA) w.GetLayers().SetCollision(Layer(c.cutA), Layer(c.cutB), false);
  BoxCollider2D* ground = Ground();
  BoxCollider2D* box = Dropped();
  // The layers are set after the colliders exist, so the filter has to follow the object's layer
  // and not the one it was created with.
  ground->gameObject()->SetLayer(Layer(c.groundLayer));
  box->gameObject()->SetLayer(Layer(c.boxLayer));
  Recorder* log = Record(box);
  Step(50);
  if (c.lands) {
    EXPECT_NEAR(Pos(box).y, 1.0f, 0.05f);
  } else {
    // With nothing to stop it, 1 s of free fall takes the box from y = 2 to about -3.
    EXPECT_LT(Pos(box).y, -1.0f);
  }
  EXPECT_EQ(log->collisionEnter, c.lands ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, CollisionMatrixTest,
    ::testing::Values(MatrixCase{"AllCollideByDefault", "Product", "Default", nullptr, nullptr, true},
                      MatrixCase{"CutPairFallsThrough", "CrushingProduct", "Product", "CrushingProduct", "Product",
                                 false},
                      MatrixCase{"CutIsSymmetric", "Product", "CrushingProduct", "CrushingProduct", "Product", false},
                      MatrixCase{"OtherPairsStay", "Product", "Product", "CrushingProduct", "Product", true},
                      MatrixCase{"LayerWithItself", "Product", "Product", "Product", "Product", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionTest, ChangingLayerRefiltersEvenASleepingBody) {
  // The box is still on its first layer, so this cut does not keep it from landing.
  w.GetLayers().SetCollision(Layer("CrushingProduct"), Layer("Default"), false);
  Ground();
  BoxCollider2D* box = Dropped();
  BoxCollider2D* area = Trigger("area", {0, 1}, {2, 1});
  Recorder* areaLog = Record(area);
  Step(150);
  ASSERT_NEAR(Pos(box).y, 1.0f, 0.05f);
  EXPECT_FALSE(box->attachedRigidbody()->IsAwake());
  EXPECT_EQ(areaLog->triggerEnter, 1);
  // The sleeping box already touches the ground and the area. The change must drop both contacts
  // and wake it, or it would stay hanging at y = 1.
  box->gameObject()->SetLayer(Layer("CrushingProduct"));
  Step();
  EXPECT_EQ(areaLog->triggerExit, 1);  // triggers follow the matrix too
  Step(50);
  EXPECT_LT(Pos(box).y, -1.0f);
}

}  // namespace
