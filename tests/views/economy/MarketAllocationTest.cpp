// The only source of test_pressmora_economy that counts allocations.
#include <gtest/gtest.h>

#include "views/economy/MarketFixture.h"
#include "support/AllocationCount.h"

namespace market_test {
namespace {

class MarketAllocationTest : public MarketTest {};

// Every money change refreshes every visible row; texts and states change, the heap is not
// touched once each label has seen its longest text.
TEST_F(MarketAllocationTest, RefreshingTheRowsAllocatesNothing) {
  products = {{{.key = "a", .thresholds = {10, 25}, .tiers = 3},
               {.key = "b", .price = 5000, .blocks = {{3, 4}}},
               {.key = "c", .price = 2e9, .thresholds = {5}},
               {.key = "d", .price = 30},
               {.key = "e", .price = 1e15, .thresholds = {10}, .tiers = 2}}};
  Build();
  const double moneys[] = {0, 150, 9999, 2.5e9, 1e18};
  const int levels[] = {-1, 0, 2, 9, 24};
  auto refreshAll = [&](int round) {
    for (size_t m = 0; m < std::size(moneys); ++m) {
      gCounting = false;
      for (int i = 0; i < 5; ++i) Item(0, i).SetCurrentLevel(levels[(m + i + round) % std::size(levels)]);
      user->SetCurrencyValue(moneys[m]);
      gCounting = true;
      tab->UpdateUI();
    }
  };
  for (int round = 0; round < 5; ++round) refreshAll(round);  // every label meets every text once
  const long before = gAllocations;
  for (int round = 0; round < 5; ++round) refreshAll(round);
  gCounting = false;
  EXPECT_EQ(gAllocations - before, 0);
  // The refresh really ran through changing states and texts.
  EXPECT_EQ(Row(1)->state, ProductMarketState::Completed);
  EXPECT_EQ(Row(1)->priceText->GetText(), "COMPLETED");
  gCounting = true;
}

}  // namespace
}  // namespace market_test
