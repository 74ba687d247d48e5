#include "simulation/FloorFixture.h"

namespace floor_test {
namespace {

class IdleProductTest : public FloorTest {
 protected:
  void SetUp() override {
    FloorTest::SetUp();
    productionPower = 1;  // spawns only when a test asks
  }
  IdleProduct* BuildWith(const ProductTraits& traits) {
    products = {{traits}};
    Build();
    Step();
    IdleProduct* p = SpawnNow(floors[0]);
    Step(30);  // settles on the belt
    return p;
  }
};

TEST_F(IdleProductTest, IsCaughtOnlyWhileTheMachineGoesDown) {
  IdleProduct* p = BuildWith({.key = "x"});
  TestFloor& f = floors[0];
  f.machine->SetGoingDown(false);
  p->OnTriggerEnter2D(*f.areaCollider);
  EXPECT_TRUE(p->CanMove());
  EXPECT_EQ(f.line->LineStuckCount, 0);
  Catch(f, p);
  EXPECT_FALSE(p->CanMove());
  EXPECT_EQ(p->gameObject()->GetLayer(), GameLayers::CrushingProduct);
  EXPECT_EQ(f.line->LineStuckCount, 1);
  EXPECT_EQ(f.line->GetLineSpeed(), 0);
}

// Quick taps turn a machine downward while a product already stands in its area (it walked
// in while the machine climbed): it is caught then, as one walking in on the way down is.
TEST_F(IdleProductTest, AProductAlreadyInTheAreaIsCaughtWhenTheMachineTurnsDown) {
  lineSpeedPower = 0;  // stays where it lands
  IdleProduct* p = BuildWith({.key = "x"});
  TestFloor& f = floors[0];
  f.machine->SetGoingDown(false);
  const Vec3 at = p->transform()->GetPosition();
  f.area->transform()->SetPosition({at.x, LineY(f) + 0.8f, 0});
  Step(5);
  EXPECT_TRUE(p->CanMove()) << "inside the area of a climbing machine";
  f.machine->SetGoingDown(true);
  Step();
  EXPECT_FALSE(p->CanMove());
  EXPECT_EQ(f.line->LineStuckCount, 1);
}

TEST_F(IdleProductTest, TheBeltCarriesAProductIntoAFallingMachinesArea) {
  products = {{{.key = "x"}}};
  lineSpeedPower = 300;
  productionPower = 144;
  Build();
  TestFloor& f = floors[0];
  f.machine->SetGoingDown(true);
  SetAreaHeightAboveLine(f, 0.8f);
  Step(150);
  ASSERT_FALSE(f.factory->SpawnedProducts.empty());
  IdleProduct* p = f.factory->SpawnedProducts[0].Get();
  EXPECT_FALSE(p->CanMove());
  EXPECT_EQ(f.line->LineStuckCount, 1);
  EXPECT_EQ(f.effector->GetSpeed(), 0);
}

// A regular product is flattened to the area's height above the line and crushed when its
// height reaches LimitCollision or the area rises off it; its bottom edge stays put.
TEST_F(IdleProductTest, RegularProductsFlattenUnderTheAreaAndCrushWhenItRises) {
  IdleProduct* p = BuildWith({.key = "x", .limitCollision = 0.3f, .horizontalExtend = 0.5f});
  TestFloor& f = floors[0];
  const float bottom = p->transform()->GetPosition().y - 0.5f;
  Catch(f, p);
  SetAreaHeightAboveLine(f, 0.5f);
  Step(3);
  ASSERT_TRUE(p->IsHandedOut());
  EXPECT_NEAR(p->transform()->GetLocalScale().y, 0.5f, 1e-5);
  EXPECT_NEAR(p->transform()->GetLocalScale().x, 1.25f, 1e-5);
  SetAreaHeightAboveLine(f, 0.4f);
  Step();
  EXPECT_NEAR(p->transform()->GetLocalScale().x, 1.3f, 1e-5);
  EXPECT_NEAR(p->transform()->GetPosition().y - 0.2f, bottom, 1e-3);
  SetAreaHeightAboveLine(f, 0.45f);  // rises again
  Step();
  EXPECT_FALSE(p->IsHandedOut());
  EXPECT_EQ(f.line->LineStuckCount, 0);
  EXPECT_TRUE(f.factory->SpawnedProducts.empty());
}

TEST_F(IdleProductTest, RegularProductsCrushAtTheirCollisionLimit) {
  IdleProduct* p = BuildWith({.key = "x", .limitCollision = 0.3f});
  TestFloor& f = floors[0];
  Catch(f, p);
  SetAreaHeightAboveLine(f, 0.31f);
  Step();
  EXPECT_TRUE(p->IsHandedOut());
  SetAreaHeightAboveLine(f, 0.3f);
  Step();
  EXPECT_FALSE(p->IsHandedOut());
  EXPECT_GT(user->GetCurrency(), 0);
}

TEST_F(IdleProductTest, TimedProductsCrushAfterTheirTimeWhereverTheMachineIs) {
  IdleProduct* p = BuildWith({.key = "x", .crushType = ProductCrushType::Timed, .crushTime = 2});
  TestFloor& f = floors[0];
  Catch(f, p);
  Step(98);  // 1.96 s
  EXPECT_TRUE(p->IsHandedOut());
  EXPECT_EQ(f.line->GetLineSpeed(), 0);
  EXPECT_EQ(p->transform()->GetLocalScale().y, 1);
  Step(3);
  EXPECT_FALSE(p->IsHandedOut());
  EXPECT_EQ(f.line->GetLineSpeed(), 1);
}

TEST_F(IdleProductTest, HeldProductsSlowTheMachineUntilCrushed) {
  products = {{{.key = "a", .crushType = ProductCrushType::Timed, .crushTime = 1, .minusFactor = 1},
               {.key = "b", .crushType = ProductCrushType::Timed, .crushTime = 1, .minusFactor = 2}}};
  Build();
  Step();
  TestFloor& f = floors[0];
  IdleProduct* a = SpawnNow(f);
  IdleProduct* b = SpawnNow(f);
  Catch(f, a);
  Catch(f, b);
  EXPECT_EQ(f.machine->MinusFactor, 4);
  EXPECT_EQ(f.line->LineStuckCount, 2);
  Step(60);
  EXPECT_EQ(f.machine->MinusFactor, 1);
  EXPECT_EQ(f.line->LineStuckCount, 0);
}

TEST_F(IdleProductTest, AProductPastTheEndOfTheLineReturnsUnpaid) {
  IdleProduct* p = BuildWith({.key = "x"});
  TestFloor& f = floors[0];
  auto* body = p->rigidbody2d();
  body->SetBodyType(RigidbodyType2D::Kinematic);  // held where the test puts it
  p->transform()->SetLocalPosition({IdleProduct::kEndOfLine, 0.5f, 0});
  Step();
  EXPECT_TRUE(p->IsHandedOut());
  p->transform()->SetLocalPosition({IdleProduct::kEndOfLine + 0.01f, 0.5f, 0});
  Step();
  EXPECT_FALSE(p->IsHandedOut());
  EXPECT_TRUE(f.factory->SpawnedProducts.empty());
  EXPECT_EQ(f.line->LineStuckCount, 0);
  EXPECT_EQ(user->GetCurrency(), 0);
  EXPECT_FALSE(p->OnCrushed.HasListeners());
}

TEST_F(IdleProductTest, AProductFallenOffTheLineReturnsUnpaid) {
  // As one a blast threw off the front of the line: below the line, on neither end of it.
  IdleProduct* p = BuildWith({.key = "x"});
  TestFloor& f = floors[0];
  p->rigidbody2d()->SetBodyType(RigidbodyType2D::Kinematic);
  const float line = p->LinePos();
  const engine::Vec3 at = p->transform()->GetPosition();
  p->transform()->SetPosition({at.x - 3, line - IdleProduct::kFallenBelowLine + 0.01f, at.z});
  Step();
  EXPECT_TRUE(p->IsHandedOut());
  p->transform()->SetPosition({at.x - 3, line - IdleProduct::kFallenBelowLine - 0.01f, at.z});
  Step();
  EXPECT_FALSE(p->IsHandedOut());
  EXPECT_TRUE(f.factory->SpawnedProducts.empty());
  EXPECT_EQ(user->GetCurrency(), 0);
}

TEST_F(IdleProductTest, AReturnedProductComesBackCleanWithItsShadow) {
  IdleProduct* p = BuildWith({.key = "x", .limitCollision = 0.3f});
  TestFloor& f = floors[0];
  EXPECT_EQ(f.queue->transform()->GetChildCount(), 2);  // the product and its shadow
  Catch(f, p);
  SetAreaHeightAboveLine(f, 0.2f);
  Step();
  EXPECT_FALSE(p->IsHandedOut());
  EXPECT_EQ(f.queue->transform()->GetChildCount(), 0);
  EXPECT_EQ(p->transform()->GetLocalScale().y, 1);
  IdleProduct* again = SpawnNow(f);
  EXPECT_EQ(again, p);  // the pool lends it out again
  EXPECT_TRUE(again->CanMove());
  EXPECT_EQ(again->gameObject()->GetLayer(), GameLayers::Product);
  EXPECT_NEAR(again->transform()->GetLocalPosition().y, IdleProduct::kSpawnHeight, 1e-6);
}

}  // namespace
}  // namespace floor_test
