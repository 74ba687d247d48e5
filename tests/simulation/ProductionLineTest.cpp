/*
 * Builds a floor, steps its world in frames of 0.02 s and checks that the line's timer, the top
 * strip, the belt effector, the gears and the pieces left on the belt move and stop together. Belt
 * speed is set before Build, and each test then takes its parts from floors[0]. Pieces are put
 * straight onto the line at chosen places, so a few steps decide whether they have passed the
 * disappear point. The loading gear is checked alone, in a world of its own.
 */
#include "simulation/FloorFixture.h"
#include "model/GameSettings.h"
#include "simulation/GearRotator.h"
#include "simulation/LoadingGearRotator.h"

namespace floor_test {
namespace {

class ProductionLineTest : public FloorTest {
 protected:
  void SetUp() override {
    FloorTest::SetUp();
    productionPower = 1;
    products = {{{.key = "x"}}};
  }
};

TEST_F(ProductionLineTest, TheTopStripAdvancesWithTheBeltAndWraps) {
  lineSpeedPower = 200;
  Build();
  TestFloor& f = floors[0];
  auto* gear = w.CreateGameObject("Gear")->AddComponent<GearRotator>();
  f.line->gears.push_back(gear);
  Step(50);  // 1 s
  EXPECT_NEAR(f.line->Timer(), 2, 0.05f);
  // The strip's x is the timer modulo 1.19, so a timer near 2 puts it near 0.81, after one wrap.
  EXPECT_NEAR(f.topLine->GetPosition().x, std::fmod(f.line->Timer(), 1.19f), 1e-4);
  EXPECT_LT(f.topLine->GetPosition().x, 1.19f);
  EXPECT_FLOAT_EQ(f.effector->GetSpeed(), 2);
  EXPECT_NEAR(gear->transform()->GetLocalEulerAngles().z, -200, 5);  // clockwise
}

TEST_F(ProductionLineTest, ACaughtProductStopsBeltStripGearsAndLeftovers) {
  Build();
  Step();
  TestFloor& f = floors[0];
  auto* gear = w.CreateGameObject("Gear")->AddComponent<GearRotator>();
  f.line->gears.push_back(gear);
  f.line->CrushEffect("", {2, LineY(f), 0});
  IdleProduct* p = SpawnNow(f);
  Catch(f, p);
  // Both values are read after the catch, so a stopped belt must reproduce them exactly, without a
  // tolerance.
  const float timer = f.line->Timer(), remainsX = f.line->CrushedProducts[0]->transform()->GetPosition().x;
  Step(20);
  EXPECT_EQ(f.line->Timer(), timer);
  EXPECT_EQ(f.effector->GetSpeed(), 0);
  EXPECT_EQ(gear->transform()->GetLocalEulerAngles().z, 0);
  EXPECT_EQ(f.line->CrushedProducts[0]->transform()->GetPosition().x, remainsX);
  f.line->LineStuckCount = 0;
  Step(10);
  EXPECT_GT(f.line->CrushedProducts[0]->transform()->GetPosition().x, remainsX);
}

TEST_F(ProductionLineTest, LeftoversReturnOncePastTheDisappearPoint) {
  Build();
  Step();
  TestFloor& f = floors[0];
  // Local x relative to the line's parent (the floor's container, at the floor's origin).
  f.line->CrushEffect("", {9.9f, LineY(f), 0});
  f.line->LeaveSplashOnProductLine(SpriteDetail{}, {9.4f, LineY(f), 0});
  ASSERT_EQ(f.line->CrushedProducts.size(), 1u);
  ASSERT_EQ(f.line->SplashEffects.size(), 3u);
  CrushedProduct* remains = f.line->CrushedProducts[0].Get();
  // Each step moves 0.02 units: four bring the remains from 9.9 to 9.98, still out, and three more
  // to 10.04, past the point.
  Step(4);  // 0.08 s at 1 unit per second
  EXPECT_TRUE(remains->IsHandedOut());
  Step(3);
  EXPECT_FALSE(remains->IsHandedOut());
  EXPECT_TRUE(f.line->CrushedProducts.empty());
  Step(60);  // every splash started within half a unit of 9.4
  EXPECT_TRUE(f.line->SplashEffects.empty());
}

TEST_F(ProductionLineTest, TheDisappearPointComesFromTheGameSettings) {
  Build();
  GameSettings settings;
  settings.CrushedItemsDisappearPoint = 3;
  GameSettings::SetCurrent(settings);
  Step();
  TestFloor& f = floors[0];
  // 3.01 is already beyond the new point, so a single step must take the remains away.
  f.line->CrushEffect("", {3.01f, LineY(f), 0});
  Step();
  EXPECT_TRUE(f.line->CrushedProducts.empty());
}

TEST(LoadingGearRotatorTest, TurnsCounterClockwiseAtItsSpeed) {
  World w;
  auto* gear = w.CreateGameObject("Gear")->AddComponent<LoadingGearRotator>();
  gear->RotateSpeed = 0.5f;
  // Half a second at RotateSpeed 0.5 gives 90 degrees, which is half a turn a second.
  for (int i = 0; i < 10; ++i) w.Frame(0.05f);
  EXPECT_NEAR(gear->transform()->GetLocalEulerAngles().z, 90, 1);
}

}  // namespace
}  // namespace floor_test
