/*
 * Tests the market's queries over all floors: the price order of products, the price of the next
 * purchase, total revenue, and whether a machine upgrade is affordable. Each test fills the
 * product list first and then calls Build, which sets up the market from it. Item(floor, row)
 * reaches a single product afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "views/economy/MarketFixture.h"

namespace market_test {
namespace {

// Level -1 means not yet bought. A power increase of 0 leaves the start power and the price of 100
// as the values that matter.
IdleMachineDetails MakeUpgrade(MachineUpgradeTypes type, double power, int level, const char* key) {
  auto setup = std::make_shared<MachineUpgradeSetup>();
  setup->Type = type;
  setup->SaveKey = key;
  setup->DefaultLevel = level;
  setup->PowerBaseValue = power;
  setup->PowerIncreaseValue = 0;
  setup->PriceBaseValue = 100;
  return IdleMachineDetails(setup);
}

class MarketManagerTest : public MarketTest {};

TEST_F(MarketManagerTest, AllProductsAreSortedByBasePriceKeepingTheOrderOfEqualOnes) {
  products = {{{.key = "a", .price = 300}, {.key = "b", .price = 100}},
              {{.key = "c", .price = 100, .level = 0}, {.key = "d", .price = 200}}};
  Build();
  // Floor 0 holds a (300) and b (100), floor 1 holds c (100) and d (200). On the tie, b precedes c
  // because its floor comes first. Pointers are compared, so the list must refer to the floors'
  // own items, not to copies.
  const std::vector<IdleProductDetails*> expected = {&Item(0, 1), &Item(1, 0), &Item(1, 1), &Item(0, 0)};
  EXPECT_EQ(market->AllProducts(), expected);

  // The next product to buy is the cheapest one not owned.
  EXPECT_EQ(market->GetNextProductPrice(), 100);
  // This makes b owned. With c owned from the start, d at 200 is the cheapest one left.
  Item(0, 1).ResetLevel();
  EXPECT_EQ(market->GetNextProductPrice(), 200);
  // With every product owned: the upgrade price of the most expensive one.
  Item(1, 1).ResetLevel();
  Item(0, 0).SetCurrentLevel(2);
  EXPECT_EQ(market->GetNextProductPrice(), Item(0, 0).GetCurrentPrice());
  EXPECT_EQ(market->GetNextProductPrice(), 400);  // ceil(300 x 1.1^3)
}

TEST_F(MarketManagerTest, OwnedProductsAndTheirRevenueCountEveryFloor) {
  products = {{{.level = 0}, {.level = -1}}, {{.level = 2}}};
  Build();
  const std::vector<IdleProductDetails*> expected = {&Item(0, 0), &Item(1, 0)};
  EXPECT_EQ(market->GetAllActiveProducts(), expected);
  // Level 0 brings in 100 and level 2 brings in 300. The product at level -1 adds nothing.
  EXPECT_EQ(market->GetTotalProductRevenue(), 100 + 300);
}

TEST_F(MarketManagerTest, NoProductsPriceNothing) {
  Build();
  EXPECT_EQ(market->GetNextProductPrice(), 0);
  EXPECT_EQ(market->GetTotalProductRevenue(), 0);
}

TEST_F(MarketManagerTest, MachineQueriesReadTheFloorsUpgrades) {
  Build();
  FactoryMachineUpgrades upgrades;
  upgrades.Details = {MakeUpgrade(MachineUpgradeTypes::Production, 100, 0, "prod"),
                      MakeUpgrade(MachineUpgradeTypes::MachineSpeed, 100, -1, "speed"),
                      MakeUpgrade(MachineUpgradeTypes::LineSpeed, 100, 9, "line")};
  // Added after Build, so the queries must read this list when they are called.
  market->machineSetup.MachineUpgradeList.push_back(std::move(upgrades));
  EXPECT_EQ(market->GetProductionInterval(0), 130);  // 2.17 s between spawns

  struct Case {
    MachineUpgradeTypes type;
    double money;
    bool affordable;
  };
  // Going from level 0 to 1 costs 100 x 1.1, which comes out slightly above 110 in floating point
  // and is rounded up to 111.
  const Case cases[] = {
      {MachineUpgradeTypes::MachineSpeed, 100, true},   // the purchase at exactly its price
      {MachineUpgradeTypes::MachineSpeed, 99, false},
      {MachineUpgradeTypes::Production, 111, true},     // level 0 -> 1
      {MachineUpgradeTypes::LineSpeed, 1e9, false},     // complete
      {MachineUpgradeTypes::MachineSize, 1e9, false},   // the floor has none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    user->SetCurrencyValue(c.money);
    EXPECT_EQ(market->CanAffordMachineUpgrade(c.type, 0), c.affordable);
  }
}

}  // namespace
}  // namespace market_test
