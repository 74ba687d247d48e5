#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "views/economy/MarketFixture.h"
#include "engine/core/Log.h"
#include "engine/services/Backends.h"
#include "simulation/GameManager.h"
#include "support/RecordingAnalytics.h"
#include "framework/haptic/ZarvoHapticManager.h"

namespace market_test {
namespace {

class CountingHaptics : public Haptic::HapticDevice {
 public:
  explicit CountingHaptics(int& plays) : plays_(plays) {}
  bool IsSupported() override { return true; }
  void Play(const Haptic::HapticPattern&) override { ++plays_; }

 private:
  int& plays_;
};

class MarketHandlerTest : public MarketTest {
 protected:
  // Floors of 5, 3 and 4 products.
  void BuildThreeFloors() {
    products = {std::vector<ProductParams>(5), std::vector<ProductParams>(3), std::vector<ProductParams>(4)};
    Build();
  }
  void ExpectBound(int floor, size_t rows) {
    for (size_t i = 0; i < rows; ++i) {
      SCOPED_TRACE(i);
      ProductItem* row = Row(i);
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(row->IsActive());
      EXPECT_EQ(row->details, &Item(floor, static_cast<int>(i)));
      EXPECT_EQ(Angle(row), 0);
      EXPECT_EQ(Scale(row), 1);
    }
  }
  void ExpectEdgeOn(size_t from, size_t to) {
    for (size_t i = from; i <= to; ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(Row(i)->IsActive());
      EXPECT_EQ(Angle(Row(i)), 90);
      EXPECT_EQ(Scale(Row(i)), 1.1f);
    }
  }
};

TEST_F(MarketHandlerTest, StartBindsOneRowPerProductOfTheTargetFloor) {
  BuildThreeFloors();
  ASSERT_EQ(tab->productButtons.size(), 5u);
  ExpectBound(0, 5);
  EXPECT_EQ(Row(0)->transform()->GetParent(), tab->contentTransform.Get());
}

TEST_F(MarketHandlerTest, FloorChangesRebindTheRowsWithAStaggeredFlip) {
  BuildThreeFloors();
  floors->SetTargetFloor(1);
  container->MoveUp();
  Step(6);  // 0.1 s: the first row turns, the last still waits its turn
  EXPECT_NE(Angle(Row(0)), 0);
  EXPECT_EQ(Angle(Row(4)), 0);
  StepSeconds(2);
  ExpectBound(1, 3);
  ExpectEdgeOn(3, 4);

  floors->SetTargetFloor(2);
  container->MoveUp();
  StepSeconds(2);
  EXPECT_EQ(tab->productButtons.size(), 5u);  // rows are reused, never destroyed
  ExpectBound(2, 4);
  ExpectEdgeOn(4, 4);
}

TEST_F(MarketHandlerTest, AFloorWithMoreProductsAddsRows) {
  products = {std::vector<ProductParams>(2), std::vector<ProductParams>(4)};
  Build();
  floors->SetTargetFloor(1);
  container->MoveUp();
  StepSeconds(2);
  ASSERT_EQ(tab->productButtons.size(), 4u);
  ExpectBound(1, 4);
}

TEST_F(MarketHandlerTest, RebindingIsInstantWhileThePanelIsDownOrTheTabHidden) {
  BuildThreeFloors();
  container->IsPanelUp = false;
  floors->SetTargetFloor(1);
  container->MoveUp();  // the panel comes back up with the new rows already in place
  ExpectBound(1, 3);
  ExpectEdgeOn(3, 4);

  container->IsPanelUp = true;
  tabContent->SetActive(false);
  floors->SetTargetFloor(2);
  container->MoveUp();
  tabContent->SetActive(true);
  ExpectBound(2, 4);
  ExpectEdgeOn(4, 4);
}

TEST_F(MarketHandlerTest, ACardTurnedAwayOrTurningSellsNothing) {
  products = {{{}, {}, {}, {}, {.level = 0}}, std::vector<ProductParams>(3)};
  Build();
  user->SetCurrencyValue(1e6);
  const auto sellsNothing = [&](size_t i) {
    SCOPED_TRACE(i);
    ProductItem* row = Row(i);
    IdleProductDetails* held = row->details;
    const int level = held->GetCurrentLevel();
    EXPECT_FALSE(row->TakesTouches());
    EXPECT_FALSE(Parts(row).button->IsInteractable());
    row->OnHoldTap(true);  // a hold that began before the turn
    tab->ProductOnPurchase(row);
    tab->ProductOnUpgrade(row);
    EXPECT_EQ(held->GetCurrentLevel(), level);
    EXPECT_EQ(user->GetCurrency(), 1e6);
  };
  floors->SetTargetFloor(1);
  container->MoveUp();
  Step(6);  // row 0 is turning, still showing floor 0's first product
  ASSERT_NE(Angle(Row(0)), 0);
  ASSERT_EQ(Row(0)->details, &Item(0, 0));
  sellsNothing(0);
  StepSeconds(2);
  ExpectEdgeOn(3, 4);
  sellsNothing(3);  // floor 0's product 3, never bought
  sellsNothing(4);  // floor 0's product 4, owned
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Parts(Row(i)).button->IsInteractable()) << i;
  Parts(Row(0)).button->Press();
  EXPECT_EQ(Item(1, 0).GetCurrentLevel(), 0);  // floor 1's own card sells
}

TEST_F(MarketHandlerTest, TheIconOfTheHiddenTabShowsWhatCanBeBoughtOnTheTargetFloor) {
  products = {{{.price = 500}, {.price = 100}}, {{.price = 1000}}};
  Build();
  user->SetCurrencyValue(150);
  EXPECT_FALSE(icon->gameObject()->IsActiveSelf());  // the tab on screen never shows it

  tabContent->SetActive(false);
  EXPECT_TRUE(icon->gameObject()->IsActiveSelf());
  // Hidden, the tab does not follow the money; the next refresh does.
  user->SetCurrencyValue(99);
  EXPECT_TRUE(icon->gameObject()->IsActiveSelf());
  market->UpdateMarketUI();
  EXPECT_FALSE(icon->gameObject()->IsActiveSelf());
  user->SetCurrencyValue(100);  // exactly the price
  market->UpdateMarketUI();
  EXPECT_TRUE(icon->gameObject()->IsActiveSelf());

  // On floor 1 the turned-away row still holds floor 0's cheap product: it does not count.
  floors->SetTargetFloor(1);
  container->MoveUp();
  EXPECT_FALSE(Row(1)->IsActive());
  EXPECT_FALSE(icon->gameObject()->IsActiveSelf());
  user->SetCurrencyValue(1000);
  market->UpdateMarketUI();
  EXPECT_TRUE(icon->gameObject()->IsActiveSelf());

  tabContent->SetActive(true);
  EXPECT_FALSE(icon->gameObject()->IsActiveSelf());
}

TEST_F(MarketHandlerTest, RequestsMoveMoneyOnlyWhenThePriceIsCovered) {
  products = {{{.price = 100}, {.price = 100, .level = 0}}};
  Build();
  int haptics = 0;
  w.Service<Haptic::ZarvoHapticManager>().SetDevice(std::make_unique<CountingHaptics>(haptics));
  user->SetCurrencyValue(99);

  tab->ProductOnPurchase(Row(0));  // 100 > 99
  tab->ProductOnUpgrade(Row(1));   // 111 > 99
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), -1);
  EXPECT_EQ(Item(0, 1).GetCurrentLevel(), 0);
  EXPECT_EQ(user->GetCurrency(), 99);
  EXPECT_EQ(haptics, 2);  // every request ticks, refused or not

  // A locked row's button takes no taps; with the price covered, a tap buys.
  Button* buy = Parts(Row(0)).button;
  buy->Press();
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), -1);
  user->SetCurrencyValue(100);
  EXPECT_TRUE(buy->GetInteractableSelf());
  // The purchase is reported to game analytics with the count of active products.
  std::vector<test_support::RecordedEvent> events;
  w.Service<engine::Backends>().SetAnalytics(std::make_unique<test_support::RecordingAnalytics>(events));
  w.CreateGameObject("ZarvoFramework")->AddComponent<Framework::ZarvoFramework>();
  Framework::ZarvoFramework::StartGDPR();
  user->SetFirstDay(GameManager::TodayDayOfYear());
  buy->Press();
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), 0);
  EXPECT_EQ(user->GetCurrency(), 0);
  bool reported = false;
  for (const auto& e : events) reported = reported || e.name == "Day0:ActiveProducts:2";
  EXPECT_TRUE(reported);
  EXPECT_EQ(Row(0)->state, ProductMarketState::NotEnoughCurrency);

  // Buying an owned product again would reset its level: refused.
  Item(0, 0).SetCurrentLevel(3);
  user->SetCurrencyValue(1e6);
  tab->ProductOnPurchase(Row(0));
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), 3);
  EXPECT_EQ(user->GetCurrency(), 1e6);
  tab->ProductOnUpgrade(Row(0));
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), 4);
  EXPECT_EQ(user->GetCurrency(), 1e6 - 147);
}

class PooledRowsTest : public MarketTest {};

TEST_F(PooledRowsTest, RowsComeFromThePoolAndSurviveTheTabBeingHidden) {
  poolRows = true;
  products = {std::vector<ProductParams>(3)};
  Build();
  ObjectPooler* pool = ObjectPooler::Instance();
  ASSERT_EQ(tab->productButtons.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Row(i)->transform()->GetParent(), tab->contentTransform.Get());
    EXPECT_TRUE(Row(i)->IsHandedOut());
  }
  EXPECT_EQ(pool->PooledObjects.size(), 3u);  // two made up front, one by expanding
  testing::internal::CaptureStderr();
  tabContent->SetActive(false);
  tabContent->SetActive(true);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("DONT CALL"), std::string::npos);
}

}  // namespace
}  // namespace market_test
