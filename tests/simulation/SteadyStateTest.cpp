// A running floor must not touch the heap between spawns: count every operator new.
#include "simulation/FloorFixture.h"
#include "support/AllocationCount.h"

namespace floor_test {
namespace {

TEST_F(FloorTest, ARunningFloorAllocatesNothingBetweenSpawns) {
  products = {{{.key = "x", .splash = true, .remains = true}, {.key = "y"}}};
  lineSpeedPower = 200;
  Build();
  Step(80);  // the first product is out (spawns at 1.5 s)
  ASSERT_EQ(floors[0].factory->SpawnedProducts.size(), 1u);
  floors[0].line->CrushEffect("", {0, 0, 0});
  Step(2);
  gAllocations = 0;
  gCounting = true;
  Step(60);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
}

}  // namespace
}  // namespace floor_test
