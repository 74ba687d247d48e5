/*
 * Checks how an upgradeable item turns its level into prices, powers and an evolution tier, and
 * how that level is kept in the key-value store. Most tests build an item from a small setup, call
 * Init with a key prefix, a price multiplier and a power multiplier, then move the level and
 * compare the results. Levels run from -1 (locked) to MaxLevel - 1, which is 9 here. An item
 * caches what it works out, so a change made straight in the store shows only after Reset.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <memory>

#include "engine/store/StoreFixture.h"

#include "model/economy/FormulaHelper.h"
#include "model/economy/IdleMachineDetails.h"
#include "model/economy/IdleProductDetails.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/Random.h"

namespace {

class UpgradeableItemTest : public ::testing::Test {
 protected:
  engine::KeyValueStore& Store() { return w.Service<engine::KeyValueStore>(); }

  // Fields not set here keep their defaults, and the expected numbers rest on them: price and
  // power start at 100, the price grows by a factor of 1.1 and the power by 100 a level. Each call
  // makes its own setup, so a test may edit item.Setup freely.
  static IdleProductDetails Product(std::vector<int> thresholds = {}, int tiers = 1) {
    auto setup = std::make_shared<ProductSetup>();
    setup->SaveKey = "EggKey";
    setup->PowerMultiplierLevels = std::move(thresholds);
    setup->ObjectDetail = std::make_shared<ObjectDetail>();
    setup->ObjectDetail->SpriteDetails.resize(tiers);
    return IdleProductDetails(setup);
  }

  // Items are given no store, yet their levels turn up in this world's one, so the world has to
  // exist before an item is read.
  engine::World w;
};

TEST_F(UpgradeableItemTest, DefaultPriceCurveSeesTheRoundingUp) {
  IdleProductDetails item = Product();
  item.Init("", 1, 1);
  // The price is ceil(100 * 1.1^(level + 1)). In doubles 100 * 1.1 comes out a hair above 110, so
  // level 0 costs 111 and not 110; level 3 gives 146.41, hence 147.
  const double prices[] = {100, 111, 122, 134, 147};  // locked, then levels 0..3
  for (int level = -1; level <= 3; ++level) {
    item.SetCurrentLevel(level);
    EXPECT_EQ(item.GetCurrentPrice(), prices[level + 1]) << level;
  }
  // A linear price steps from the base.
  item.Setup->IsPriceExponential = false;
  item.Setup->PriceMultiplier = 25;
  // Setting the level after the setup edits makes the price follow them: 100 + 25 * (level + 1),
  // so 100 when locked and 175 at level 2.
  item.SetCurrentLevel(-1);
  EXPECT_EQ(item.GetCurrentPrice(), 100);
  item.SetCurrentLevel(2);
  EXPECT_EQ(item.GetCurrentPrice(), 175);
}

TEST_F(UpgradeableItemTest, ThresholdsDoubleTheWholeLinearIncrease) {
  IdleProductDetails item = Product({10, 25});
  item.Init("", 1, 1);
  struct Case {
    int level, thresholds;
    double power, nextPower;
  };
  // Power is 100 + 100 * level * 2^thresholds, and a threshold counts from level + 1. Level 9
  // reaches threshold 10: 100 + 900 * 2 = 1900. Level 24 reaches 25 as well: 100 + 2400 * 4 =
  // 9700. The base of 100 is not doubled.
  const Case cases[] = {
      {-1, 0, 100, 200},    // locked: the power of level 0
      {0, 0, 100, 200},     {8, 0, 900, 1900},  // the next level reaches the threshold
      {9, 1, 1900, 2100},   {23, 1, 4700, 9700}, {24, 2, 9700, 10100},
  };
  for (const Case& c : cases) {
    item.SetCurrentLevel(c.level);
    EXPECT_EQ(item.GetTargetPowerMultiplierIndex(0), c.thresholds) << c.level;
    EXPECT_EQ(item.GetCurrentPower(), c.power) << c.level;
    EXPECT_EQ(item.GetNextPower(), c.nextPower) << c.level;
  }
}

TEST_F(UpgradeableItemTest, ExponentialPowerNeverFallsBelowTheLevelAndMaxPowerIsKept) {
  IdleProductDetails item = Product();
  item.Init("", 1, 1);
  // The curve alone gives ceil(0.2 * 1.1^3) = ceil(0.2662) = 1, as the next line shows; GetValue
  // raises that to the level, 3.
  EXPECT_EQ(item.GetValue(0.2, 1.1, 3), 3);
  EXPECT_EQ(ZarvoGames::FormulaHelper::CalculateValue(0.2, 1.1, 3), 1);
  EXPECT_EQ(ZarvoGames::FormulaHelper::CalculateGaussSumValue(10, 4, 99), 100);
  item.Setup->IsPowerExponential = true;
  item.Setup->PowerIncreaseValue = 1.1;
  item.SetCurrentLevel(1);
  // 100 * 1.1 again lands just above 110 and rounds up to 111; the next level gives 122 in the
  // same way.
  EXPECT_EQ(item.GetCurrentPower(), 111);
  EXPECT_EQ(item.GetNextPower(), 122);
  // Max power is linear whatever the curve, one step past the last level, computed once.
  EXPECT_EQ(item.GetMaxPower(), 100 + 1.1 * 10);
  item.SetCurrentLevel(9);
  EXPECT_EQ(item.GetMaxPower(), 100 + 1.1 * 10);
}

TEST_F(UpgradeableItemTest, GeneralMultipliersScalePriceAndPowerButNotMaxPower) {
  IdleMachineDetails item(std::make_shared<MachineUpgradeSetup>());
  item.Setup->SaveKey = "SizeKey";
  item.Init("", 2, 3);
  // Price is 100 * 2 and power 100 * 3, while the next power is 200 * 3. Max power stays at 100 +
  // 100 * 10 = 1100, without the 3.
  EXPECT_EQ(item.GetCurrentPrice(), 200);
  EXPECT_EQ(item.GetCurrentPower(), 300);
  EXPECT_EQ(item.GetNextPower(), 600);
  EXPECT_EQ(item.GetMaxPower(), 1100);
}

TEST_F(UpgradeableItemTest, LevelIsStoredAtOnceAndCompletesAtMaxLevelMinusOne) {
  IdleProductDetails item = Product();
  item.Init("", 1, 1);
  EXPECT_EQ(item.GetCurrentLevel(), -1);
  EXPECT_FALSE(Store().HasKey("EggKey"));  // loading writes nothing
  item.ResetLevel();
  // The fallback -5 is no valid level, so a missing row cannot pass for a stored one.
  EXPECT_EQ(Store().GetInt("EggKey", -5), 0);
  item.IncreaseLevel(8);
  EXPECT_FALSE(item.IsCompleted());
  item.IncreaseLevel(1);
  EXPECT_TRUE(item.IsCompleted());
  EXPECT_EQ(Store().GetInt("EggKey"), 9);
  item.LockItem();
  EXPECT_EQ(Store().GetInt("EggKey"), -1);
  item.MaxItem();
  EXPECT_EQ(item.GetCurrentLevel(), 9);

  Store().SetInt("EggKey", 4);  // changed behind its back: Reset reloads and refreshes the caches
  item.Reset();
  EXPECT_EQ(item.GetCurrentLevel(), 4);
  EXPECT_EQ(item.GetCurrentPower(), 500);
}

TEST_F(UpgradeableItemTest, ReadBeforeInitLoadsAndStoresTheLevel) {
  // Without Init the key is used bare, and the first read also writes the default level, whereas
  // the load in Init leaves the store alone.
  IdleProductDetails item = Product();
  item.Setup->DefaultLevel = 0;
  EXPECT_EQ(item.GetCurrentLevel(), 0);
  EXPECT_EQ(Store().GetInt("EggKey", -5), 0);
}

TEST_F(UpgradeableItemTest, BareKeyMovesUnderThePrefix) {
  IdleProductDetails item = Product();
  Store().SetInt("EggKey", 4);
  item.Init("F1_", 1, 1);
  EXPECT_EQ(item.GetCurrentLevel(), 4);
  EXPECT_FALSE(Store().HasKey("EggKey"));
  EXPECT_EQ(Store().GetInt("F1_EggKey"), 4);
  EXPECT_EQ(item.GetCurrentPrice(), 162);  // ceil(1.1^5 * 100): the caches follow the moved level

  // A blank key never moves: the prefixed one is read.
  for (const char* blank : {"", "  "}) {
    IdleProductDetails other = Product();
    other.Setup->SaveKey = blank;
    // The two rows hold different levels, so the result tells which one was read: 5 from the
    // prefixed key, with the 3 left where it was.
    Store().SetInt(blank, 3);
    Store().SetInt(std::string("P") + blank, 5);
    other.Init("P", 1, 1);
    EXPECT_EQ(other.GetCurrentLevel(), 5) << "'" << blank << "'";
    EXPECT_EQ(Store().GetInt(blank), 3) << "'" << blank << "'";
  }
}

TEST_F(UpgradeableItemTest, EvolutionTierFollowsThresholdsWithinTheTiersThereAre) {
  struct Case {
    int tiers, level, tier;
  };
  const Case cases[] = {{3, 8, 0}, {3, 9, 1}, {3, 24, 2}, {2, 24, 1} /* lowered to the last */, {1, 24, 0}};
  for (const Case& c : cases) {
    IdleProductDetails item = Product({10, 25}, c.tiers);
    item.Init("", 1, 1);
    item.SetCurrentLevel(c.level);
    EXPECT_EQ(item.GetEvolutionTier(), c.tier) << c.tiers << " tiers, level " << c.level;
    // Comparing addresses shows that the detail returned is the entry in the setup's own list and
    // not a copy.
    EXPECT_EQ(item.GetEvolutionDetail(), &item.Setup->ObjectDetail->SpriteDetails[c.tier]);
  }
}

TEST_F(UpgradeableItemTest, RandomColourNeverReachesTheGradientEnd) {
  SpriteDetail look;
  // From black to white, the red channel reads back as the position on the gradient.
  look.Gradient = engine::ColorGradient::FromColors({engine::Color::Black(), engine::Color::White()});
  float highest = 0;
  // If draws fall on hundredths, the chance that 2000 of them all miss 0.99 is 0.99^2000, about
  // two in a billion.
  for (int i = 0; i < 2000; ++i) highest = std::max(highest, look.GetRandomColor().r);
  EXPECT_NEAR(highest, 0.99f, 1e-4f);

  ProductDetail tier;
  // With no sprites there is nothing to pick, and the result is null.
  EXPECT_EQ(tier.SelectRandomSprite(), nullptr);
  tier.SpriteDetails.resize(2);
  const SpriteDetail* pick = tier.SelectRandomSprite();
  EXPECT_TRUE(pick == &tier.SpriteDetails[0] || pick == &tier.SpriteDetails[1]);
}

// A level from a damaged or hand-edited save is brought into the item's range (-1 to
// MaxLevel - 1) by every read, before any price or power is worked out from it, and the row
// as found goes aside.
TEST_F(UpgradeableItemTest, AStoredLevelOutOfRangeIsClampedOnEveryReadAndKeptAside) {
  struct Case {
    const char* row;  // kind, value
    int level;
  };
  const Case cases[] = {{"'int', 2147483647", 9},  {"'int', -2147483648", -1}, {"'int', 1000000000", 9},
                        {"'int', -1000000000", -1}, {"'string', 'abc'", -1},     {"'float', 2.5", -1}};
  // The ways a level gets read: with no Init at all, by Init under the prefixed key, by Init
  // moving a bare key, and by a second load through Reset.
  enum Path { BeforeInit, Init, BareKey, Reset };
  using namespace store_test;
  // The process id keeps test processes running side by side out of each other's save files.
  const std::string dir = ::testing::TempDir() + "/item-levels-" + std::to_string(::getpid());
  for (const Case& c : cases)
    for (Path path : {BeforeInit, Init, BareKey, Reset}) {
      const std::string what = std::string(c.row) + ", path " + std::to_string(path);
      fs::remove_all(dir);
      fs::create_directories(dir);
      const std::string save = dir + "/save.db";
      const std::string key = path == BareKey ? "EggKey" : "F_EggKey";
      // The value column has no declared type, so SQLite keeps each value as it is written, 2.5
      // and 'abc' included.
      MakeDatabase(save, ("CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
                          "('int','float','string')), value); INSERT INTO kv VALUES('" +
                          key + "', " + c.row + ");")
                             .c_str());
      std::string error;
      ASSERT_TRUE(Store().Open(save, error)) << error;
      IdleProductDetails item = Product();
      if (path == BeforeInit) item.Setup->SaveKey = "F_EggKey";
      if (path != BeforeInit) item.Init("F_", 1, 1);
      if (path == Reset) item.Reset();
      EXPECT_EQ(item.GetCurrentLevel(), c.level) << what;
      // Unclamped, a level of 1000000000 would put 1.1 to a power no double can hold, and the
      // price would be infinite.
      EXPECT_TRUE(std::isfinite(item.GetCurrentPrice()) && std::isfinite(item.GetNextPower())) << what;
      // The query below reads the file, so the store has to be saved first. Exactly one key is
      // expected, even where Reset loads a second time.
      ASSERT_TRUE(Store().Save()) << what;
      EXPECT_EQ(Query(save, "SELECT key FROM kv_aside"), key + "\n") << what;
      EXPECT_EQ(Store().GetInt("F_EggKey", -5), c.level) << what;  // the sound level is stored
      // Leaves the save file before the next round deletes its directory.
      Store().OpenInMemory();
    }
  fs::remove_all(dir);
}

}  // namespace
