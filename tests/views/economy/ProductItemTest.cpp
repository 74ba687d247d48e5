/*
 * Drives a single market row and checks what it shows and sells as level, money and player level
 * change. Tests describe the products, call Build, then change the product or the user and read
 * the row's state, texts, bar and stars. The later tests cross a threshold to open an evolution
 * popup, and flip the row to another product. Stored levels start at -1 for a product not yet
 * bought, and texts show the stored level plus one. Products must be set before Build, while Setup
 * fields can still be changed afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "views/economy/MarketFixture.h"

namespace market_test {
namespace {

class ProductItemTest : public MarketTest {};

TEST_F(ProductItemTest, StateAndTextsFollowLevelMoneyAndBlock) {
  products = {{{.key = "egg", .thresholds = {10}}}};
  Build();
  ProductItem* row = Row(0);
  ASSERT_NE(row, nullptr);
  IdleProductDetails& item = Item(0, 0);
  const RowParts parts = Parts(row);

  struct Case {
    int level;
    double money;
    bool blocked;  // a block on level 5 from player level 5 (or on the purchase from level 2)
    int playerLevel;
    ProductMarketState state;
    const char* price;
    const char* levelText;
    const char* value;
    bool tappable;
    bool bar;
  };
  using S = ProductMarketState;
  // Pairs such as 99 and 100, or 110 and 111, sit on either side of a price: having exactly the
  // price is enough. From level 3 up the prices equal 100 * 1.1^(level + 1) rounded up, so level 3
  // gives 146.41 and shows 147. The bar shows for an owned product that is not blocked.
  const Case cases[] = {
      {-1, 99, false, 0, S::Locked, "100", "-", "+100 $", false, false},
      {-1, 100, false, 0, S::Unlocked, "100", "-", "+100 $", true, false},
      {0, 110, false, 0, S::NotEnoughCurrency, "111", "Lvl 1", "+100 $", false, true},
      {0, 111, false, 0, S::Available, "111", "Lvl 1", "+100 $", true, true},
      {3, 1e6, true, 0, S::Available, "147", "Lvl 4", "+400 $", true, true},  // the block is on another level
      {8, 236, false, 0, S::Available, "236", "Lvl 9", "+900 $", true, true},
      {9, 1e6, false, 0, S::Completed, "COMPLETED", "Lvl 10", "+1.90k $", false, true},
      {4, 1e6, true, 4, S::UpgradeBlocked, "REQUIRED LEVEL 6", "Lvl 5", "+500 $", false, false},
      {4, 1e6, true, 5, S::Available, "162", "Lvl 5", "+500 $", true, true},
      {-1, 1e6, true, 1, S::UpgradeBlocked, "REQUIRED LEVEL 3", "-", "+100 $", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " money " << c.money << " player " << c.playerLevel);
    // The cases share one product, so a block left from the previous case would leak into this
    // one.
    item.Setup->BlockUpgradeDetails.clear();
    // A block is matched against the level about to be bought. At stored level 4 the next is 5,
    // which needs player level 5; at -1 the next is 0, which needs player level 2. At stored level
    // 3 neither applies.
    if (c.blocked) item.Setup->BlockUpgradeDetails = {{5, 5}, {0, 2}};
    item.SetCurrentLevel(c.level);
    user->SetCurrentLevel(c.playerLevel);
    user->SetCurrencyValue(c.money);
    // The level is written straight to the product, so state and texts are recomputed explicitly,
    // the state first because the texts depend on it.
    row->DetermineLockState();
    row->UpdateUI();
    EXPECT_EQ(row->state, c.state);
    // The animator receives the enum's integer value, so renumbering ProductMarketState changes
    // what it is told.
    EXPECT_EQ(parts.animator->GetInteger("State"), static_cast<int>(c.state));
    EXPECT_EQ(parts.price->GetText(), c.price);
    EXPECT_EQ(parts.level->GetText(), c.levelText);
    EXPECT_EQ(parts.value->GetText(), c.value);
    EXPECT_EQ(parts.button->GetInteractableSelf(), c.tappable);
    EXPECT_EQ(parts.progression->IsShown(), c.bar);
  }
}

TEST_F(ProductItemTest, ABlockLiftsWhenThePlayerReachesItsStoredLevel) {
  products = {{{.key = "egg", .level = 4, .blocks = {{5, 5}}}}};
  Build();
  ProductItem* row = Row(0);
  // One level short of the block: stored level 4 wants level 5, which needs player level 5.
  user->SetCurrentLevel(4);  // the level bar shows LEVEL 5
  user->SetCurrencyValue(1e6);
  EXPECT_EQ(row->state, ProductMarketState::UpgradeBlocked);
  EXPECT_EQ(Parts(row).price->GetText(), "REQUIRED LEVEL 6");  // what the bar will show when it lifts
  // The row hears the level change itself.
  user->SetCurrentLevel(5);
  EXPECT_EQ(row->state, ProductMarketState::Available);
  EXPECT_EQ(Parts(row).price->GetText(), "162");
  EXPECT_FALSE(row->IsLocked());
}

TEST_F(ProductItemTest, BarFillsTowardsTheThresholdAndIsFullWithItsStarAfterIt) {
  products = {{{.key = "egg", .level = 8, .thresholds = {10}, .tiers = 2}}};
  Build();
  ProductItem* row = Row(0);
  ProductProgressionController* bar = row->progressionController.Get();
  ASSERT_EQ(bar->productStars.size(), 1u);
  ProductStar* star = bar->productStars[0].Get();
  EXPECT_EQ(star->rectTransform()->GetAnchoredPosition().y, 30);

  user->SetCurrencyValue(236);  // exactly the price
  EXPECT_EQ(row->state, ProductMarketState::Available);
  // The fill runs from 0.11 to 0.89 between thresholds: 0.11 + 0.78 * 8 / 10 = 0.734.
  EXPECT_NEAR(bar->barImage->GetFillAmount(), 0.734f, 1e-6f);
  EXPECT_FALSE(star->IsFilled());

  // Without an evolution popup the upgrade only shows the new tier.
  row->OnHoldTap(true);
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), 9);
  EXPECT_EQ(user->GetCurrency(), 0);
  EXPECT_FALSE(row->IsEvolving());
  // Stored level 9 is the tenth level and reaches the last threshold, so the fill jumps to exactly
  // 1 instead of stopping at 0.89.
  EXPECT_EQ(bar->barImage->GetFillAmount(), 1);
  EXPECT_TRUE(star->IsFilled());
}

TEST_F(ProductItemTest, StarsStackUpwardsOnePerThreshold) {
  products = {{{.key = "egg", .level = 12, .thresholds = {10, 25, 50}, .maxLevel = 60}}};
  Build();
  ProductProgressionController* bar = Row(0)->progressionController.Get();
  ASSERT_EQ(bar->productStars.size(), 3u);
  // The first star sits at 30 and later ones follow 20 apart.
  const float heights[] = {30, 50, 70};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->productStars[i]->rectTransform()->GetAnchoredPosition().y, heights[i]);
    EXPECT_EQ(bar->productStars[i]->IsFilled(), i == 0);
  }
  // Level 12 lies between thresholds 10 and 25.
  EXPECT_NEAR(bar->barImage->GetFillAmount(), 0.11f + 0.78f * (2.0f / 15.0f), 1e-6f);
}

// Adds nothing to PopupBase, so the tests decide when it closes and can act while it is open.
class EvolvePopup : public Popup::PopupBase {};

// A product at level 8 with thresholds [10], an evolution popup template and plenty of money.
class EvolveTest : public MarketTest {
 protected:
  void BuildEvolving(int tiers) {
    products = {{{.key = "egg", .level = 8, .thresholds = {10}, .tiers = tiers}}};
    Build();
    popups = w.CreateGameObject("Popups")->AddComponent<Popup::PopupManager>();
    row = Row(0);
    row->evolvePopup = Popup::PopupTemplate::Of<EvolvePopup>([] {
      GameObject* go = World::Current().CreateGameObject("Evolve");
      go->AddComponent<EvolvePopup>();
      return go;
    });
    // Records the arguments in the fixture. tier and count start at -1, so a callback that never
    // ran cannot pass for a real call.
    row->initEvolvePopup = [this](Popup::PopupBase*, const std::string& f, const std::string& t, int k, int n) {
      from = f, to = t, tier = k, count = n;
    };
    // Makes room for the purchase of level 10 after the evolution; with the default setup, level 9
    // already reads COMPLETED.
    Item(0, 0).Setup->MaxLevel = 20;
    user->SetCurrencyValue(1e6);
  }
  Popup::PopupManager* popups = nullptr;
  ProductItem* row = nullptr;
  std::string from, to;
  int tier = -1, count = -1;
};

TEST_F(EvolveTest, CrossingAThresholdOpensThePopupAndTapsBuyNothingUntilItCloses) {
  BuildEvolving(2);
  row->OnHoldTap(true);
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), 9);
  ASSERT_TRUE(row->IsEvolving());
  EXPECT_EQ(from, "egg_tier0");
  EXPECT_EQ(to, "egg_tier1");
  EXPECT_EQ(tier, 1);
  // The number of thresholds, not of tiers: one threshold separates the two tiers.
  EXPECT_EQ(count, 1);
  const double money = user->GetCurrency();
  // Both the start and the end of a hold are tried, since neither may buy while the popup is open.
  row->OnHoldTap(true);
  row->OnHoldTap(false);
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), 9);
  EXPECT_EQ(user->GetCurrency(), money);
  popups->CloseAllPopups();
  EXPECT_FALSE(row->IsEvolving());
  row->OnHoldTap(true);
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), 10);
  EXPECT_FALSE(row->IsEvolving());  // no new threshold
}

TEST_F(EvolveTest, AProductWithOneTierNeverEvolves) {
  // The popup template and callback are still set, so having a single tier is what keeps the popup
  // away. The upgrade itself goes through.
  BuildEvolving(1);
  row->OnHoldTap(true);
  EXPECT_EQ(Item(0, 0).GetCurrentLevel(), 9);
  EXPECT_FALSE(row->IsEvolving());
  EXPECT_FALSE(popups->HasActivePopup());
}

TEST_F(ProductItemTest, AFlipTurnsTheRowEdgeOnAndBackEndingExactlyAtRest) {
  products = {{{.key = "a"}, {.key = "b"}}};
  Build();
  ProductItem* row = Row(0);
  row->ReInit(0, false, &Item(0, 1));
  bool edgeOn = false;
  float overshoot = 0;
  int frames = 0;
  // The angle is also 0 before the flip starts, so the loop ends only once the edge-on pose has
  // been seen. The limit of 40 frames stops a flip that never finishes.
  while (frames < 40 && !(edgeOn && Angle(row) == 0)) {
    Step();
    ++frames;
    // Exact comparison is intended: the first half must land on precisely 90 degrees and scale
    // 1.1.
    if (!edgeOn && Angle(row) == 90 && Scale(row) == 1.1f) {
      edgeOn = true;
      EXPECT_EQ(row->details, &Item(0, 1));  // bound while edge-on
    }
    // Keeps the lowest angle of the turn back; it stays 0 unless the row swings below the rest
    // pose.
    if (edgeOn) overshoot = std::min(overshoot, Angle(row));
  }
  EXPECT_TRUE(edgeOn);
  EXPECT_LT(overshoot, 0);  // the turn back swings past the rest pose
  // At 60 frames a second the two quarters take 30 frames, which leaves two to spare.
  EXPECT_LE(frames, 32);    // two quarter seconds
  EXPECT_EQ(Angle(row), 0);
  EXPECT_EQ(Scale(row), 1);
  EXPECT_TRUE(row->IsActive());
}

}  // namespace
}  // namespace market_test
