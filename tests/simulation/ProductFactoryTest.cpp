/*
 * Checks which product a floor spawns next, when it may appear and where special products go. The
 * queue works like a bag: each owned product has one turn per cycle, in an order drawn anew. Tests
 * either draw from the queue directly or let the factory run and watch its list of spawned
 * products. Products, production power and line speed are set before Build, which makes the floors
 * from them.
 */
#include <set>

#include "support/TutorialProgress.h"
#include "simulation/FloorFixture.h"

namespace floor_test {
namespace {

class ProductFactoryTest : public FloorTest {
 protected:
  void SetUp() override {
    FloorTest::SetUp();
    // A level of -1 marks a product that is not owned, so the queue starts with x, y and z.
    products = {{{.key = "x"}, {.key = "y"}, {.key = "z"}, {.key = "w", .level = -1}}};
  }
  // Draws from the queue, so each call uses up one turn of the cycle. Gives the first letter of
  // the save key, or an empty string when the floor has no product to spawn.
  std::string Next(TestFloor& f) {
    ProductSpawner* s = f.queue->NextSpawner();
    return s ? s->ProductToSpawn->Setup->SaveKey.substr(0, 1) : "";
  }
};

TEST_F(ProductFactoryTest, EveryCycleHoldsEachOwnedProductOnceInAFreshOrder) {
  productionPower = 1;  // no spawns of its own during the test
  Build();
  Step();
  TestFloor& f = floors[0];
  ASSERT_EQ(f.queue->Spawners().size(), 3u);  // w is not owned
  std::set<std::string> orders;
  // Three products have six orders. If all were equally likely, twelve cycles would agree by
  // chance about once in 363 million runs.
  for (int cycle = 0; cycle < 12; ++cycle) {
    std::string order;
    for (int i = 0; i < 3; ++i) order += Next(f);
    EXPECT_EQ(std::set<char>(order.begin(), order.end()).size(), 3u) << order;
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);  // the order is drawn anew
}

TEST_F(ProductFactoryTest, AProductBoughtInACycleHasItsTurnWithinIt) {
  productionPower = 1;
  Build();
  Step();
  TestFloor& f = floors[0];
  const std::string first = Next(f), second = Next(f);
  // The product has to be owned before it is inserted. Two of the three turns are used by now, so
  // the old cycle still owes one product, then w, and the next cycle holds four.
  Item(0, 3).ResetLevel();
  f.factory->InsertNewProduct(&Item(0, 3));
  const std::string third = Next(f);
  EXPECT_EQ(std::set<std::string>({first, second, third}), std::set<std::string>({"x", "y", "z"}));
  EXPECT_EQ(Next(f), "w");
  std::string cycle;
  for (int i = 0; i < 4; ++i) cycle += Next(f);
  EXPECT_EQ(std::set<char>(cycle.begin(), cycle.end()).size(), 4u) << cycle;
}

TEST_F(ProductFactoryTest, TheFloodSpawnsTheSpecialProductWithoutConsumingTheBag) {
  productionPower = 1;
  Build();
  Step();
  TestFloor& f = floors[0];
  Next(f);
  boosts->StartBoost(Bonus::BoosterType::ZarvoFlood);
  IdleProduct* p = SpawnNow(f);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetProductDetails(), &manager->SpecialProductDetails);
  boosts->EndBoost(Bonus::BoosterType::ZarvoFlood);
  // One of three turns was drawn before the flood, so two must still be open after the special
  // product has appeared.
  int left = 0;
  for (const ProductSpawner& s : f.queue->Spawners()) left += s.HasSpawned ? 0 : 1;
  EXPECT_EQ(left, 2);
}

TEST_F(ProductFactoryTest, AFloorWithoutOwnedProductsSpawnsNothing) {
  // Replaces the list from SetUp, which works because the floors are not built yet.
  products = {{{.key = "x", .level = -1}}};
  productionPower = 1;
  Build();
  Step();
  EXPECT_EQ(floors[0].queue->NextSpawner(), nullptr);
  EXPECT_EQ(SpawnNow(floors[0]), nullptr);
}

// Production interval 90 sixtieths: a product at most every 1.5 s, and none while the last
// one still stands in the spawn area.
TEST_F(ProductFactoryTest, SpawnsWaitTheIntervalAndAClearSpawnArea) {
  products = {{{.key = "x"}}};
  lineSpeedPower = 0;  // the belt stands: the first product never leaves the spawn area
  Build();
  Step(74);  // 1.48 s
  EXPECT_TRUE(floors[0].factory->SpawnedProducts.empty());
  // Step 77 is at 1.54 s, just past the interval. The 250 steps after it are 5 s, more than three
  // further intervals, so a blocked spawn area is what holds the next product back.
  Step(3);
  ASSERT_EQ(floors[0].factory->SpawnedProducts.size(), 1u);
  Step(250);
  EXPECT_EQ(floors[0].factory->SpawnedProducts.size(), 1u);
}

TEST_F(ProductFactoryTest, AMovingBeltLetsTheNextProductInAfterTheInterval) {
  products = {{{.key = "x"}}};
  lineSpeedPower = 200;
  Build();
  std::vector<double> spawnTimes;
  size_t seen = 0;
  for (int i = 0; i < 400; ++i) {
    Step();
    // Compares with the count of the step before, so a product leaving the list lowers the mark
    // and the next spawn is still noticed.
    if (floors[0].factory->SpawnedProducts.size() > seen) spawnTimes.push_back(w.GetTime().time);
    seen = floors[0].factory->SpawnedProducts.size();
  }
  // Three spawns give at least two gaps to measure; without this check the loop below could pass
  // on an empty list.
  ASSERT_GE(spawnTimes.size(), 3u);
  for (size_t i = 1; i < spawnTimes.size(); ++i) EXPECT_GE(spawnTimes[i] - spawnTimes[i - 1], 1.5 - 1e-3);
}

TEST_F(ProductFactoryTest, ARequestedSpecialProductAppearsOneUnitBehindEvenOnAFullSpawnArea) {
  products = {{{.key = "x"}}};
  lineSpeedPower = 0;
  Build();
  // 1.6 s is enough for one product, and the standing belt keeps it in the spawn area.
  Step(80);
  ASSERT_EQ(floors[0].factory->SpawnedProducts.size(), 1u);  // occupies the spawn area
  IdleProduct* normal = floors[0].factory->SpawnedProducts[0].Get();
  manager->SpawnSpecialProduct(true);
  ASSERT_EQ(floors[0].factory->SpawnedProducts.size(), 2u);
  IdleProduct* special = floors[0].factory->SpawnedProducts[1].Get();
  EXPECT_EQ(special->GetProductDetails(), &manager->SpecialProductDetails);
  EXPECT_EQ(special->GetProductDetail(), &manager->SpecialProductDetails.Setup->ObjectDetail->SpriteDetails[0]);
  // The special product is set one unit behind the spawn point, so it does not land on the product
  // waiting there.
  EXPECT_NEAR(special->transform()->GetPosition().x, kSpawnX - 1, 1e-4);
  EXPECT_NEAR(normal->transform()->GetPosition().x, kSpawnX, 0.05);
  EXPECT_EQ(particles->SpecialAppearRequests(), 1);
  EXPECT_NEAR(particles->LastSpecialAppear().x, floors[0].bonusAppear->GetPosition().x, 1e-5);
}

TEST_F(ProductFactoryTest, ASpecialProductForALockedFloorGoesToFloorZero) {
  products = {{{.key = "x"}}, {{.key = "y"}}};
  // Keeps the floors from spawning by themselves, so the one product found on floor 0 is the
  // special one.
  productionPower = 1;
  GameManager* game = w.CreateGameObject("Game")->AddComponent<GameManager>();
  Build();
  Step();
  manager->ChangeFloor(1);
  game->SpecialProductSpawn();
  EXPECT_EQ(floors[0].factory->SpawnedProducts.size(), 1u);
  EXPECT_TRUE(floors[1].factory->SpawnedProducts.empty());
}

TEST_F(ProductFactoryTest, TheTutorialsCrushStepCountsWhenTheFirstProductReachesMinusOne) {
  products = {{{.key = "x"}}};
  test_support::ResumeTutorialAt(Tutorial::TutorialStep::CrushItem);
  auto* tutorial = w.CreateGameObject("Tutorial")->AddComponent<Tutorial::TutorialManager>();
  productionPower = 1;
  Build();
  // Has to be set before the first step, so that the queue is listening when the event is raised
  // below.
  floors[0].queue->willListenTutorial = true;
  Step();
  tutorial->OnTutorialStep.Raise(Tutorial::TutorialStep::CrushItem, 0);
  Step(5);
  EXPECT_EQ(tutorial->TutorialStepCount(), 0);
  IdleProduct* p = SpawnNow(floors[0]);
  ASSERT_NE(p, nullptr);
  Step(5);
  EXPECT_EQ(tutorial->TutorialStepCount(), 0);  // still at x = -3
  // Puts the product at the mark by hand, so the test does not depend on how long the belt would
  // take.
  p->transform()->SetPosition({-1, 0.5f, 0});
  Step(2);
  EXPECT_EQ(tutorial->TutorialStepCount(), 1);
}

}  // namespace
}  // namespace floor_test
