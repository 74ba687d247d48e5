/*
 * Tests the loader that turns economy JSON into product and machine upgrade records, on fixture
 * files on disk and on JSON text built inside the tests. Good input is checked field by field. Bad
 * input must return false and give one exact error string: the file name, the path to the field,
 * then the reason. Most tests run a table of cases, each parsed into a fresh record so that
 * nothing carries over from the case before. The last two tests cover what needs more than one
 * source: keys shared between two files, and image names looked up in a sprite library.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/economy/EconomyConfigLoader.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Surface.h"

using ZarvoGames::Economy::EconomyConfigLoader;

namespace {

// The trailing slash lets a bare file name be appended. The whole path shows up again in the
// expected errors, because the loader reports a file under the path it was given.
const std::string kFixtures = std::string(PRESSMORA_SOURCE_DIR) + "/tests/model/economy/fixtures/";

// Covers the path from two files to two records. The size checks are ASSERTs because the lines
// after them index into those lists, and a short list must stop the test before it reads out of
// bounds.
TEST(EconomyConfigLoaderTest, ReadsBothFilesIntoTheRecords) {
  ProductABSetup products;
  MachineUpgradeABSetup machines;
  std::string error;
  ASSERT_TRUE(EconomyConfigLoader::Load(kFixtures + "products.json", kFixtures + "machine_upgrades.json", products,
                                        machines, error))
      << error;
  ASSERT_EQ(products.ProductsForFactory.size(), 2u);
  // The outer list holds floors and the inner one, of the same name, the products of a floor. Each
  // entry reaches its values through Setup, so this is the first product of the first floor.
  const ProductSetup& egg = *products.ProductsForFactory[0].ProductsForFactory[0].Setup;
  EXPECT_EQ(egg.SaveKey, "EggKey");
  EXPECT_EQ(egg.DefaultLevel, 0);
  EXPECT_EQ(egg.PowerMultiplierLevels, (std::vector<int>{10, 25}));
  ASSERT_EQ(egg.BlockUpgradeDetails.size(), 1u);
  EXPECT_EQ(egg.BlockUpgradeDetails[0].RequiredUserLevel, 3);
  ASSERT_EQ(egg.ObjectDetail->SpriteDetails.size(), 2u);
  const ProductDetail& gold = egg.ObjectDetail->SpriteDetails[1];
  EXPECT_EQ(gold.CrushType, ProductCrushType::Timed);
  EXPECT_FLOAT_EQ(gold.CrushTime, 1.5f);
  EXPECT_EQ(gold.SpriteDetails[0].Gradient.GetMode(), engine::GradientMode::Fixed);
  // A sound can be given as a number or as a name. The fixture uses the number here, and the error
  // table below has an unknown sound in each of the two forms.
  EXPECT_EQ(egg.ObjectDetail->SpriteDetails[0].CrushSound, ZarvoGames::AudioTypes::AlarmClock1Stuck);  // by number: 6
  EXPECT_EQ(egg.ObjectDetail->SpriteDetails[0].SpriteDetails[0].Gradient.ColorKeys().size(), 2u);

  // The first product of the second floor leaves fields out, so these values pin the record's
  // defaults. Changing a default changes the meaning of each config that relies on it.
  const ProductSetup& burger = *products.ProductsForFactory[1].ProductsForFactory[0].Setup;
  EXPECT_EQ(burger.DefaultLevel, -1);  // defaults where the file is silent
  EXPECT_EQ(burger.MaxLevel, 10);
  EXPECT_TRUE(burger.IsPriceExponential);
  EXPECT_TRUE(burger.IsPowerExponential);
  EXPECT_FLOAT_EQ(burger.ObjectDetail->SpriteDetails[0].explosionRadius, 1.5f);

  ASSERT_EQ(machines.MachineUpgradeList.size(), 2u);
  const MachineUpgradeSetup& op = *machines.MachineUpgradeList[1].Details[0].Setup;
  EXPECT_EQ(op.Type, MachineUpgradeTypes::MachineSpeed);
  EXPECT_EQ(op.Header, "OPERATOR");
  EXPECT_FALSE(op.IsPriceExponential);
  EXPECT_EQ(op.PriceMultiplier, 250);
}

// Each case breaks one rule and expects the complete message, so rewording an error in the loader
// means changing this table as well.
TEST(EconomyConfigLoaderTest, ErrorsNameTheFileAndTheField) {
  // A minimal product file with one replaceable spot.
  auto product = [](const std::string& setupExtra, const std::string& detailExtra = "") {
    // Both extras are pasted behind an existing value and so must start with a comma. For example,
    // the extra for "MaxLevel": 0 gives "SaveKey": "A", "MaxLevel": 0, "ObjectDetail": and so on.
    // The first extra lands in Setup, the second behind PoolKey in the first sprite tier. With
    // both empty, the text has the fields a product needs.
    return R"({"ProductsForFactory": [{"ProductsForFactory": [{"Setup": {"SaveKey": "A")" + setupExtra +
           R"(, "ObjectDetail": {"SpriteDetails": [{"SpriteDetails": [{"Image": "p/a", "CrushedImage": "p/b"}],
           "MarketItemImage": "p/a", "PoolKey": "A")" + detailExtra + "}]}}}]}]}";
  };
  struct Case {
    std::string text;
    std::string message;
  };
  // Paths to the two places where the extras land, with indexes counted from 0. An expected error
  // is the file name, one of these paths, and the field.
  const std::string item = "ProductsForFactory[0].ProductsForFactory[0].Setup";
  const std::string tier = item + ".ObjectDetail.SpriteDetails[0]";
  // Positions in syntax errors count from 1: two spaces, the 20 characters of the quoted name and
  // one more space put the stray bracket at column 24. Several cases have an empty SpriteDetails
  // list yet expect a SaveKey error, which pins that the key is checked first. Ranges are judged
  // over the levels, not just at the start: a linear power of 10 that loses 1 a level is -1 at
  // level 11, inside a MaxLevel of 25. With MaxLevel 5 the highest DefaultLevel is 4.
  const Case cases[] = {
      {"{", "p.json: invalid JSON at line 1, column 2: syntax error while parsing object key - unexpected end of "
            "input; expected string literal"},
      {"{\n  \"VersionKey\": \"A\",\n  \"ProductsForFactory\" []\n}",
       "p.json: invalid JSON at line 3, column 24: syntax error while parsing object separator - unexpected '['; "
       "expected ':'"},
      {R"({"VersionKey": "A"})", "p.json: ProductsForFactory: missing field"},
      {product(R"(, "PriceBaseValue": "100")"), "p.json: " + item + ".PriceBaseValue: expected a number"},
      {product(R"(, "MaxLevel": 2.5)"), "p.json: " + item + ".MaxLevel: expected an integer"},
      {product(R"(, "PriceBase": 100)"), "p.json: " + item + ".PriceBase: unknown field"},
      {product(R"(, "PowerMultiplierLevels": [10, 25, 25])"),
       "p.json: " + item + ".PowerMultiplierLevels[2]: thresholds must ascend (25 after 25)"},
      {product(R"(, "BlockUpgradeDetails": [{"BlockObjectLevel": 3}])"),
       "p.json: " + item + ".BlockUpgradeDetails[0].RequiredUserLevel: missing field"},
      {product("", R"(, "CrushType": "Squash")"), "p.json: " + tier + ".CrushType: unknown value 'Squash'"},
      {product("", R"(, "CrushSound": 138)"), "p.json: " + tier + ".CrushSound: unknown sound 138"},
      {product("", R"(, "StuckSound": "Egg9Stuck")"), "p.json: " + tier + ".StuckSound: unknown sound 'Egg9Stuck'"},
      {product("", R"(, "Particle": -1)"), "p.json: " + tier + ".Particle: unknown particle effect -1"},
      {R"({"ProductsForFactory": [{"ProductsForFactory": [{"Setup": {"SaveKey": " ", "ObjectDetail": {"SpriteDetails": []}}}]}]})",
       "p.json: " + item + ".SaveKey: blank save key"},
      {R"({"ProductsForFactory": [{"ProductsForFactory": [{"Setup": {"SaveKey": "A", "ObjectDetail": {"SpriteDetails": []}}}]}]})",
       "p.json: " + item + ".ObjectDetail.SpriteDetails: needs at least one entry"},

      // Values outside their sense.
      {product(R"(, "MaxLevel": 0)"), "p.json: " + item + ".MaxLevel: a level count of 1 or more is needed"},
      {product(R"(, "MaxLevel": -1)"), "p.json: " + item + ".MaxLevel: a level count of 1 or more is needed"},
      {product(R"(, "MaxLevel": 5, "DefaultLevel": 5)"),
       "p.json: " + item + ".DefaultLevel: a level from -1 (not owned) to MaxLevel - 1 is needed"},
      {product(R"(, "DefaultLevel": -2)"),
       "p.json: " + item + ".DefaultLevel: a level from -1 (not owned) to MaxLevel - 1 is needed"},
      {product(R"(, "PriceBaseValue": -100)"), "p.json: " + item + ".PriceBaseValue: a price of 0 or more is needed"},
      {product(R"(, "PriceMultiplier": -2)"), "p.json: " + item + ".PriceMultiplier: a multiplier of 0 or more is needed"},
      {product(R"(, "IsPriceExponential": true, "PriceBaseValue": 1, "PriceMultiplier": 1e30, "MaxLevel": 11)"),
       "p.json: " + item + ".PriceBaseValue: the price rises above 1e300 at some level (money would overflow)"},
      {product(R"(, "PowerBaseValue": -5, "PowerIncreaseValue": 1)"),
       "p.json: " + item + ".PowerBaseValue: the power falls below 0 at some level"},
      {product(R"(, "PowerBaseValue": 10, "PowerIncreaseValue": -1, "IsPowerExponential": false, "MaxLevel": 25)"),
       "p.json: " + item + ".PowerBaseValue: the power falls below 0 at some level"},
      {product(R"(, "PowerBaseValue": 10, "PowerIncreaseValue": -2, "IsPowerExponential": true, "MaxLevel": 4)"),
       "p.json: " + item + ".PowerIncreaseValue: a multiplier of 0 or more is needed"},
      {product(R"(, "PowerBaseValue": 1e308)"),
       "p.json: " + item + ".PowerBaseValue: the power rises above 1e300 at some level (money would overflow)"},
      // Linear powers double at each threshold: 2e299 * 2^3 at the top.
      {product(R"(, "PowerBaseValue": 0, "PowerIncreaseValue": 2e299, "IsPowerExponential": false, "MaxLevel": 1,
                  "PowerMultiplierLevels": [1, 2, 3])"),
       "p.json: " + item + ".PowerBaseValue: the power rises above 1e300 at some level (money would overflow)"},
      {R"({"ProductsForFactory": [{"ProductsForFactory": [{"Setup": {"SaveKey": "UserLevel", "ObjectDetail": {"SpriteDetails": []}}}]}]})",
       "p.json: " + item + ".SaveKey: 'UserLevel' is a key the game keeps its own state under"},
      {R"({"ProductsForFactory": [{"ProductsForFactory": [{"Setup": {"SaveKey": "CurrencyKey", "ObjectDetail": {"SpriteDetails": []}}}]}]})",
       "p.json: " + item + ".SaveKey: 'CurrencyKey' is a key the game keeps its own state under"},
  };
  for (const Case& c : cases) {
    // A new record and an empty error for each case, so a message left by one case cannot satisfy
    // the next.
    ProductABSetup out;
    std::string error;
    // Each capture must be closed by GetCapturedStderr before the next one starts. Here the
    // captured text is itself checked: a failed parse returns its message through the error
    // argument and prints nothing.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(EconomyConfigLoader::ParseProducts("p.json", c.text, out, error)) << c.message;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the caller reports the failure, once";
    EXPECT_EQ(error, c.message);
  }
  // A duplicate within one file names the second place and the first.
  std::string dup = R"({"MachineUpgradeList": [{"Details": [
      {"Setup": {"SaveKey": "K", "Image": "u/a", "Header": "H", "Type": "Production"}},
      {"Setup": {"SaveKey": "K", "Image": "u/a", "Header": "H", "Type": "Production"}}]}]})";
  // Both entries are valid on their own, so only the repeated key can cause the refusal. The error
  // path points at the second entry, index 1, and the text in brackets at the first, index 0.
  MachineUpgradeABSetup machines;
  std::string error;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(EconomyConfigLoader::ParseMachineUpgrades("m.json", dup, machines, error));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, "m.json: MachineUpgradeList[0].Details[1].Setup.SaveKey: duplicate save key 'K' (first at "
                   "MachineUpgradeList[0].Details[0].Setup.SaveKey)");
}

// Speed and size upgrades need a power above 0 at every level, while the product rule above only
// forbids going below 0. The rule depends on the upgrade type.
TEST(EconomyConfigLoaderTest, ALineOrAMachineThatCannotMoveIsRefused) {
  // The extra is placed after the closing quote of the type, so it too starts with a comma. The
  // other fields are fixed, which leaves the type and the powers as the only differences between
  // cases.
  auto file = [](const char* type, const char* extra) {
    return std::string(R"({"MachineUpgradeList": [{"Details": [{"Setup": {"SaveKey": "K", "Image": "u/a", "Header": "H",
        "Type": ")") + type + "\"" + extra + "}}]}]}";
  };
  const std::string at = "m.json: MachineUpgradeList[0].Details[0].Setup.PowerBaseValue: ";
  // The zero may come at either end of the range. Ten steps of -10 bring 100 down to 0, and a
  // LineSpeed that starts at 0 is refused even though it climbs by 10 a level. A start of 120
  // rising by 12 stays above 0 and loads.
  const struct {
    std::string text;
    std::string message;  // empty: loads
  } cases[] = {
      {file("LineSpeed", R"(, "PowerBaseValue": 0, "PowerIncreaseValue": 0)"),
       at + "LineSpeed of 0 stops the floor: a power above 0 at every level is needed"},
      {file("MachineSpeed", R"(, "PowerBaseValue": 0, "PowerIncreaseValue": 0)"),
       at + "MachineSpeed of 0 stops the floor: a power above 0 at every level is needed"},
      {file("MachineSize", R"(, "PowerBaseValue": 100, "PowerIncreaseValue": -10, "IsPowerExponential": false)"),
       at + "MachineSize of 0 stops the floor: a power above 0 at every level is needed"},
      {file("LineSpeed", R"(, "PowerBaseValue": 0, "PowerIncreaseValue": 10, "IsPowerExponential": false)"),
       at + "LineSpeed of 0 stops the floor: a power above 0 at every level is needed"},
      {file("LineSpeed", R"(, "PowerBaseValue": 120, "PowerIncreaseValue": 12, "IsPowerExponential": false)"), ""},
      // A floor without production power spawns once a second: 0 is allowed there.
      {file("Production", R"(, "PowerBaseValue": 0, "PowerIncreaseValue": 0)"), ""},
  };
  for (const auto& c : cases) {
    MachineUpgradeABSetup out;
    std::string error;
    // An empty message stands for success, so one comparison serves both outcomes. The next line
    // then also requires that a successful parse leaves the error empty.
    EXPECT_EQ(EconomyConfigLoader::ParseMachineUpgrades("m.json", c.text, out, error), c.message.empty()) << error;
    EXPECT_EQ(error, c.message);
  }
}

// Within a floor, a later row may not open at a lower player level than the row before it. Equal
// levels are allowed, and floors are not compared with each other.
TEST(EconomyConfigLoaderTest, TheLevelsThatOpenAFloorsRowsRiseWithTheRowOrder) {
  // Floors of rows, each row given by its blocks as (item level, player level) pairs.
  using Blocks = std::vector<std::pair<int, int>>;
  // Builds a complete product file from nested lists, putting commas in front of each element but
  // the first.
  auto file = [](const std::vector<std::vector<Blocks>>& floors) {
    std::string text = R"({"ProductsForFactory": [)";
    // The counter runs on across floors, giving K0, K1, K2 and so on. Numbering anew on each floor
    // would repeat a key and trip the duplicate check instead of the rule under test.
    int key = 0;
    for (size_t f = 0; f < floors.size(); ++f) {
      text += std::string(f ? "," : "") + R"({"ProductsForFactory": [)";
      for (size_t i = 0; i < floors[f].size(); ++i) {
        std::string blocks;
        for (auto [item, player] : floors[f][i])
          blocks += std::string(blocks.empty() ? "" : ",") + R"({"BlockObjectLevel": )" + std::to_string(item) +
                    R"(, "RequiredUserLevel": )" + std::to_string(player) + "}";
        text += std::string(i ? "," : "") + R"({"Setup": {"SaveKey": "K)" + std::to_string(key++) +
                R"(", "BlockUpgradeDetails": [)" + blocks +
                R"(], "ObjectDetail": {"SpriteDetails": [{"SpriteDetails": [{"Image": "p/a", "CrushedImage": "p/b"}],
                "MarketItemImage": "p/a", "PoolKey": "A"}]}}})";
      }
      text += "]}";
    }
    return text + "]}";
  };
  // Paths of the second and third row of the first floor. They stop before Setup because the
  // message names the earlier row by its bare path and adds the field only to the row at fault.
  const std::string row1 = "ProductsForFactory[0].ProductsForFactory[1]";
  const std::string row2 = "ProductsForFactory[0].ProductsForFactory[2]";
  struct Case {
    std::vector<std::vector<Blocks>> floors;
    std::string message;  // empty: loads
  };
  // Rows are compared per item level. In the case with 25 and 15, the rows clash on level 10 only,
  // since the first row has no block on level 0 to hold against the 23. A block missing from the
  // later row passes on level 20 but fails on level 0, because that row would then be open before
  // the one above it.
  const Case cases[] = {
      {{{{}, {{0, 1}, {10, 4}}, {{0, 3}, {10, 6}}}}, ""},
      {{{{{0, 4}}, {{0, 4}}}}, ""},                // level with the row before
      {{{{{20, 6}}, {{0, 1}, {10, 4}}}}, ""},      // a level only one row blocks
      {{{{{0, 9}}}, {{}, {{0, 2}}}}, ""},          // each floor on its own
      {{{{}, {{0, 5}}, {{0, 3}}}},
       "p.json: " + row2 + ".Setup.BlockUpgradeDetails[0].RequiredUserLevel: 3 on level 0 is below 5 of " + row1 +
           " (block levels must rise with the row order)"},
      {{{{{10, 25}}, {{0, 23}, {10, 15}}}},
       "p.json: " + row1 + ".Setup.BlockUpgradeDetails[1].RequiredUserLevel: 15 on level 10 is below 25 of "
                           "ProductsForFactory[0].ProductsForFactory[0] (block levels must rise with the row order)"},
      {{{{}, {{0, 3}}, {{10, 8}}}},
       "p.json: " + row2 + ".Setup.BlockUpgradeDetails: no block on level 0, but " + row1 +
           " before it opens at level 3 (block levels must rise with the row order)"},
  };
  for (const Case& c : cases) {
    ProductABSetup out;
    std::string error;
    testing::internal::CaptureStderr();
    const bool loaded = EconomyConfigLoader::ParseProducts("p.json", file(c.floors), out, error);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(loaded, c.message.empty()) << error;
    EXPECT_EQ(error, c.message);
  }
}

// Both records must stay as they were when either file fails. The first call breaks on the second
// file, the second call on the first.
TEST(EconomyConfigLoaderTest, AcrossFilesAKeyIsUniqueAndAFailedLoadLeavesTheRecords) {
  ProductABSetup products;
  // A marker value: if a failed load wrote to the record, this text would be gone.
  products.VersionKey = "kept";
  MachineUpgradeABSetup machines;
  std::string error;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(EconomyConfigLoader::Load(kFixtures + "products.json", kFixtures + "machine_upgrades_shared_key.json",
                                         products, machines, error));
  EXPECT_FALSE(EconomyConfigLoader::Load(kFixtures + "missing.json", kFixtures + "machine_upgrades.json", products,
                                         machines, error));
  testing::internal::GetCapturedStderr();
  // This is the message of the second call alone, so a new failure replaces the earlier text and
  // is not appended to it.
  EXPECT_EQ(error, kFixtures + "missing.json: cannot be read: No such file or directory");
  EXPECT_EQ(products.VersionKey, "kept");
  EXPECT_TRUE(machines.MachineUpgradeList.empty());

  testing::internal::CaptureStderr();
  // Runs the shared key case again, because the missing file has since overwritten its message.
  // The return value was already checked above.
  EconomyConfigLoader::Load(kFixtures + "products.json", kFixtures + "machine_upgrades_shared_key.json", products,
                            machines, error);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, kFixtures + "machine_upgrades_shared_key.json: MachineUpgradeList[1].Details[0].Setup.SaveKey: "
                               "duplicate save key 'BurgerKey' (also " +
                       kFixtures + "products.json: ProductsForFactory[1].ProductsForFactory[0].Setup.SaveKey)");
}

// The first test loads this same products file without a library and accepts it. With a library
// passed in, each image name must also exist there.
TEST(EconomyConfigLoaderTest, SpritesAreCheckedAgainstTheLibrary) {
  engine::World w;
  ASSERT_TRUE(w.Service<engine::Graphics>().Init({}));
  engine::SpriteLibrary& sprites = w.Service<engine::SpriteLibrary>();
  engine::SurfacePtr pixel = engine::MakeSurface(1, 1);
  // The lookup goes by name, so a single 1x1 surface serves all the sprites. The crushed burger is
  // left out here to provoke the error.
  for (const char* name : {"products/egg", "products/egg_crushed", "products/egg_gold", "products/burger"})
    ASSERT_NE(sprites.CreateSprite(name, pixel.get()), nullptr);
  ProductABSetup products;
  std::string error;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(EconomyConfigLoader::LoadProducts(kFixtures + "products.json", products, error, &sprites));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(error, kFixtures + "products.json: ProductsForFactory[1].ProductsForFactory[0].Setup.ObjectDetail."
                               "SpriteDetails[0].SpriteDetails[0].CrushedImage: unknown sprite 'products/burger_crushed'");
  // Adding the one absent name is the only change, so the load that now succeeds shows that
  // nothing else was wrong with the file.
  sprites.CreateSprite("products/burger_crushed", pixel.get());
  EXPECT_TRUE(EconomyConfigLoader::LoadProducts(kFixtures + "products.json", products, error, &sprites)) << error;
}

}  // namespace
