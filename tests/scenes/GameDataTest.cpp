// The game's data through the real start-up: every file is read strictly, and the numbers a
// designer tunes there reach the scene.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "common/ObjectPooler.h"
#include "engine/app/AppContext.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "model/bonus/BoostManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneFixture.h"
#include "simulation/effects/ParticleSystemHandler.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped data folder that a test may edit.
struct DataCopy {
  // The process id keeps test programs that run side by side apart. Two copies within one process
  // would share this path, so only one may be alive at a time.
  fs::path dir = fs::temp_directory_path() / ("pressmora_data_" + std::to_string(::getpid()));
  DataCopy() {
    // A folder left by an earlier process with the same id would make the copy throw on files that
    // already exist.
    fs::remove_all(dir);
    // Without the recursive option this copies the files directly in the folder but not its
    // subfolders.
    fs::copy(PRESSMORA_SOURCE_DIR "/data", dir);
  }
  ~DataCopy() { fs::remove_all(dir); }
  // Sets the value at a JSON pointer ("/Factories/1/Misspelt") in one of the files.
  void Set(const std::string& file, const std::string& pointer, const json& value) const {
    // The temporary input stream is closed when this statement ends, before the same file is
    // opened for writing below.
    json doc = json::parse(std::ifstream(dir / file));
    // Digits in the pointer index arrays, so "/Factories/1/UnlockPrice" replaces a value in the
    // second factory. A member that does not exist is added, which is how the misspelt fields get
    // in; a typing error in a pointer would add one too.
    doc[json::json_pointer(pointer)] = value;
    std::ofstream(dir / file) << doc.dump(1);
  }
  void Restore(const std::string& file) const {
    // The edited file is usually still in place, and copy_file throws on an existing target
    // without overwrite_existing.
    fs::copy_file(fs::path(PRESSMORA_SOURCE_DIR "/data") / file, dir / file, fs::copy_options::overwrite_existing);
  }
};

TEST(GameDataTest, EveryDataFileRejectsAnUnknownFieldNamingTheFileAndTheField) {
  DataCopy data;
  engine::World w;
  ASSERT_TRUE(w.Service<engine::Graphics>().Init({true, 54, 96, "t"}));
  w.Service<engine::AppContext>().dataDir = data.dir.string();
  ASSERT_TRUE(w.Service<engine::SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
  std::string error;
  // The untouched copy has to load first, so that a later refusal can only come from the row's
  // edit.
  ASSERT_TRUE(pressmora::GameScene::LoadData(w, error)) << error;

  // The pointer says where the edit goes and the field how the message spells that place:
  // "/Factories/1/Misspelt" is reported as "Factories[1].Misspelt". Fields of GameSettings follow
  // a colon instead of a dot.
  const struct {
    const char* file;
    const char* pointer;
    const char* field;  // as the message names it
  } cases[] = {
      {"products.json", "/Misspelt", "Misspelt"},
      {"machine_upgrades.json", "/Misspelt", "Misspelt"},
      {"bonus_product.json", "/Misspelt", "Misspelt"},
      {"factory_setup.json", "/Misspelt", "Misspelt"},
      {"factory_setup.json", "/Factories/1/Misspelt", "Factories[1].Misspelt"},
      {"pools.json", "/Misspelt", "Misspelt"},
      {"boosters.json", "/Boosters/0/Misspelt", "Boosters[0].Misspelt"},
      {"ambience.json", "/Misspelt", "Misspelt"},
      {"settings.json", "/Misspelt", "Misspelt"},
      {"settings.json", "/LevelSettings/Misspelt", "LevelSettings.Misspelt"},
      {"settings.json", "/GameSettings/Misspelt", "GameSettings: Misspelt"},
  };
  for (const auto& c : cases) {
    data.Set(c.file, c.pointer, 1);
    // Cleared so that text from the row before cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(pressmora::GameScene::LoadData(w, error)) << c.file << c.pointer;
    // Searched for rather than compared whole, so the message may have other text around it, such
    // as a folder before the file name.
    EXPECT_NE(error.find(std::string(c.file) + ": " + c.field + ": unknown field"), std::string::npos) << error;
    // Each row must meet intact files, or the loader could stop at an earlier row's fault and name
    // the wrong field.
    data.Restore(c.file);
  }
  error.clear();
  EXPECT_TRUE(pressmora::GameScene::LoadData(w, error)) << error;
}

// A world that can load the game's data from a copy of the data folder.
struct DataWorld {
  // Declared before the world, so the folder exists when the world is given its path and is
  // deleted only after the world is gone.
  DataCopy data;
  engine::World w;
  DataWorld() {
    EXPECT_TRUE(w.Service<engine::Graphics>().Init({true, 54, 96, "t"}));
    w.Service<engine::AppContext>().dataDir = data.dir.string();
    EXPECT_TRUE(w.Service<engine::SpriteLibrary>().LoadDirectory(PRESSMORA_ASSET_DIR));
  }
  // The one line LoadData fails with; it reports nothing itself (the start-up prints it once).
  std::string Failure() {
    std::string error;
    // Only one capture of stderr can be open at a time; GetCapturedStderr below ends it before the
    // next call starts another.
    testing::internal::CaptureStderr();
    const bool loaded = pressmora::GameScene::LoadData(w, error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(loaded);
    // The checks here do not stop the test, so the caller gets the message to compare even when
    // one of them fails.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return error;
  }
};

TEST(GameDataTest, AMissingOrBrokenFileStopsTheStartWithOneLine) {
  DataWorld world;
  const DataCopy& data = world.data;
  // Columns count from 1. In the second line of the broken "Coin" entry the comma is character 25,
  // and the brace that may not follow it is 26. The unclosed GameSettings text has 18 characters,
  // so its error lies at 19, just past the end.
  const struct {
    const char* file;
    const char* content;  // nullptr: the file is missing; "/": a folder stands in its place
    const char* message;  // after "<file>: "
  } cases[] = {
      {"settings.json", nullptr, "cannot be read: No such file or directory"},
      {"sounds.json", nullptr, "cannot be read: No such file or directory"},
      {"sounds.json", "/", "is a folder, not a file"},
      {"sounds.json", "{\"sounds\": {\n  \"Coin\": {\"duration\": 1,}\n}}", "invalid JSON at line 2, column 26"},
      {"sounds.json", "{\"sounds\": {\"Coin\": {\"layers\": []}}}", "sound 'Coin': missing 'duration'"},
      {"settings.json", "{\"GameSettings\": 1", "invalid JSON at line 1, column 19"},
      {"pools.json", "[]", "expected an object"},
      {"products.json", "", "invalid JSON at line 1, column 1"},
  };
  for (const auto& c : cases) {
    const fs::path path = data.dir / c.file;
    // Every row starts with no file at the path: a nullptr row leaves it so, and a "/" row needs
    // the name free for its folder.
    fs::remove(path);
    // The pointer is tested first, because building a std::string from nullptr is undefined.
    if (c.content && std::string(c.content) == "/")
      fs::create_directory(path);
    else if (c.content)
      std::ofstream(path) << c.content;
    const std::string error = world.Failure();
    EXPECT_NE(error.find(std::string(c.file) + ": " + c.message), std::string::npos) << error;
    // A folder from a "/" row has to go before Restore, since copy_file cannot put a file over a
    // folder.
    fs::remove_all(path);
    data.Restore(c.file);
  }
  // A last load with all files restored shows that the failed ones left nothing in the world that
  // blocks a good start.
  std::string error;
  EXPECT_TRUE(pressmora::GameScene::LoadData(world.w, error)) << error;
}

TEST(GameDataTest, ValuesOutsideTheirSenseStopTheStartNamingTheFileAndTheField) {
  DataWorld world;
  // The path of the first product on the first floor; the rows for products.json and
  // bonus_product.json share it, as both files have the same layout.
  const std::string egg = "ProductsForFactory[0].ProductsForFactory[0].Setup.";
  const std::string line = "MachineUpgradeList[0].Details[2].Setup.";  // floor 0's line speed
  // Each row breaks one rule in otherwise shipped data. The value is json so that rows can hold
  // whole numbers, fractions or text. The 1e308 is still a finite double, so it is refused by the
  // 1e300 limit and not as an unreadable number.
  const struct {
    const char* file;
    const char* pointer;
    json value;
    std::string message;  // after "<file>: "
  } cases[] = {
      {"products.json", "/ProductsForFactory/0/ProductsForFactory/0/Setup/PriceBaseValue", -10,
       egg + "PriceBaseValue: a price of 0 or more is needed"},
      {"products.json", "/ProductsForFactory/0/ProductsForFactory/0/Setup/MaxLevel", 0,
       egg + "MaxLevel: a level count of 1 or more is needed"},
      {"products.json", "/ProductsForFactory/0/ProductsForFactory/0/Setup/PowerBaseValue", 1e308,
       egg + "PowerBaseValue: the power rises above 1e300"},
      {"products.json", "/ProductsForFactory/0/ProductsForFactory/0/Setup/SaveKey", "UserLevel",
       egg + "SaveKey: 'UserLevel' is a key the game keeps its own state under"},
      {"bonus_product.json", "/ProductsForFactory/0/ProductsForFactory/0/Setup/SaveKey", "CurrencyKey",
       egg + "SaveKey: 'CurrencyKey' is a key the game keeps its own state under"},
      {"machine_upgrades.json", "/MachineUpgradeList/0/Details/2/Setup/PowerBaseValue", 0,
       line + "PowerBaseValue: LineSpeed of 0 stops the floor"},
      {"machine_upgrades.json", "/MachineUpgradeList/0/Details/2/Setup/PriceMultiplier", -1.55,
       line + "PriceMultiplier: a multiplier of 0 or more is needed"},
      {"factory_setup.json", "/Factories/1/UnlockPrice", -15000, "Factories[1].UnlockPrice: a price from 0 to 1e300"},
      {"factory_setup.json", "/Factories/1/RequiredLevel", -1, "Factories[1].RequiredLevel: a level of 0 or more"},
      {"factory_setup.json", "/DefaultCurrency", -20, "DefaultCurrency: an amount from 0 to 1e300"},
      {"pools.json", "/ProductsPerKey", 3000, "ProductsPerKey: a whole number from 0 to 100 is needed"},
      {"pools.json", "/ProductShadow", 100000, "ProductShadow: a whole number from 0 to 1000 is needed"},
      {"pools.json", "/Splatter", -1, "Splatter: a whole number from 0 to 1000 is needed"},
      {"settings.json", "/GameSettings/OfflineEarningsFinalMultiplier", -0.88,
       "GameSettings: OfflineEarningsFinalMultiplier: a multiplier of 0 or more"},
      {"settings.json", "/GameSettings/BonusItemCrushPopupWaitTime", -1,
       "GameSettings: BonusItemCrushPopupWaitTime: a number of seconds of 0 or more"},
      {"settings.json", "/GameSettings/DoubleEarningDurations/1", 0,
       "GameSettings: DoubleEarningDurations[1]: a number of seconds above 0"},
      {"settings.json", "/LevelSettings/MaximumLevel", 0, "LevelSettings.MaximumLevel: a level of 1 or more"},
      {"settings.json", "/LevelSettings/LevelExpMultiplier", 0, "LevelSettings.LevelExpMultiplier: a multiplier above 0"},
  };
  for (const auto& c : cases) {
    world.data.Set(c.file, c.pointer, c.value);
    const std::string error = world.Failure();
    // The message must name file, field and rule together, so a refusal for some other reason does
    // not pass.
    EXPECT_NE(error.find(std::string(c.file) + ": " + c.message), std::string::npos) << c.pointer << "\n" << error;
    world.data.Restore(c.file);
  }
  std::string error;
  EXPECT_TRUE(pressmora::GameScene::LoadData(world.w, error)) << error;
}

TEST(GameDataTest, BoostDurationsAndPoolSizesComeFromTheData) {
  DataCopy data;
  // Both edits must be made before the scene is built below, as it reads the folder while
  // starting. Only the second booster changes; the first keeps its shipped 30, which shows that
  // each duration comes from its own entry.
  data.Set("boosters.json", "/Boosters/1/Duration", 45);
  data.Set("pools.json", "/CrushEffectsPerKey", 3);
  // The data folder is the last argument, so the width and height are passed along with their
  // usual values.
  scene_test::GameSceneWorld game(scene_test::GameSceneWorld::OwnFirstProducts, scene_test::GameSceneWorld::kWidth,
                                  scene_test::GameSceneWorld::kHeight, data.dir.string());
  game.Run(1);

  auto* boosts = game.w.FindObjectOfType<ZarvoGames::Bonus::BoostManager>();
  ASSERT_NE(boosts, nullptr);
  // Stops the test here if the count is off, since the lines below index both entries.
  ASSERT_EQ(boosts->boosters.size(), 2u);
  EXPECT_EQ(boosts->boosters[0].Type, ZarvoGames::Bonus::BoosterType::ZarvoFlood);
  EXPECT_EQ(boosts->boosters[0].Duration, 30);
  EXPECT_EQ(boosts->boosters[1].Type, ZarvoGames::Bonus::BoosterType::ManagerFrenzy);
  EXPECT_EQ(boosts->boosters[1].Duration, 45);

  auto* pool = game.w.FindObjectOfType<ZarvoGames::ObjectPooler>();
  ASSERT_NE(pool, nullptr);
  int effectRows = 0;
  // One setting feeds many rows: every row that pools this effect type must have the amount of 3,
  // whatever its key.
  for (const ZarvoGames::ObjectPoolItem& row : pool->ItemsToPool)
    if (row.TypeName == ZarvoGames::FullTypeNameOf<ZarvoGames::ParticleSystemHandler>()) {
      ++effectRows;
      EXPECT_EQ(row.AmountToPool, 3) << row.Key;
    }
  // Without a matching row the loop would check nothing and the test would pass empty.
  EXPECT_GT(effectRows, 0);
}

}  // namespace
