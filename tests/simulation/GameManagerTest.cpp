/*
 * Checks what the game does around the floors: counting days, choosing the background at start,
 * passing on machine upgrades and reading the settings record. Tests of the running game store
 * their values or set the clock first, create the GameManager, then run one frame, because
 * start-up reads them in that frame. Those that need user data, a market or machines call Build
 * before MakeGame; the background tests do without it. The settings tests use no floors and work
 * on the parser and the settings singleton directly.
 */
#include <chrono>

#include "simulation/FloorFixture.h"
#include "model/bonus/OfflineEarningsHandler.h"
#include "model/bonus/OfflineTimer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/WallClock.h"
#include "model/GameSettings.h"
#include "model/SettingsManager.h"

namespace floor_test {
namespace {

TEST(DayCountTest, CountsDaysSinceTheFirstDayAcrossTheNewYear) {
  struct Case {
    int today, firstDay, days;
  };
  // A day number below the first day means the year has turned, and 365 is added: 5 - 360 + 365 =
  // 10.
  const Case cases[] = {{5, 360, 10}, {1, 366, 0}, {42, 42, 0}, {100, 0, 100}, {200, 10, 190}};
  for (const Case& c : cases) EXPECT_EQ(GameManager::DayCount(c.today, c.firstDay), c.days) << c.today;
}

class GameManagerTest : public FloorTest {
 protected:
  GameManager* MakeGame() {
    // Held so that the pictures, panel and offline handler are assigned before the game wakes and
    // looks at them.
    w.HoldActivation();
    GameManager* game = w.CreateGameObject("Game")->AddComponent<GameManager>();
    images = {w.CreateGameObject("Picture"), w.CreateGameObject("Picture2")};
    for (GameObject* image : images) game->backgroundImages.push_back(image);
    panel = w.CreateGameObject("Panel");
    panel->AddComponent<SpriteRenderer>();
    // Starts hidden, so a panel found active later was switched on by the game.
    panel->SetActive(false);
    game->backgroundJustColorPanel = panel;
    offline = w.CreateGameObject("Offline")->AddComponent<Bonus::OfflineEarningsHandler>();
    game->offlineEarnings = offline;
    w.ReleaseActivation();
    return game;
  }
  std::vector<GameObject*> images;
  GameObject* panel = nullptr;
  Bonus::OfflineEarningsHandler* offline = nullptr;
};

TEST_F(GameManagerTest, AStoredColourReplacesThePictures) {
  struct Case {
    const char* text;
    Color color;
  };
  // Two hex digits per channel with alpha last: 80 is 128, giving 128/255. Text that cannot be
  // read gives the clear colour.
  const Case cases[] = {{"FF000080", {1, 0, 0, 128 / 255.0f}}, {"not a colour", Color::Clear()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GameManager::ParseBackgroundColor(c.text), c.color);
  }
  // Must be stored before the first frame, as the background is chosen at start.
  w.Service<KeyValueStore>().SetString(GameManager::BgColorKey, "00FF00FF");
  MakeGame();
  w.Frame(0.02f);
  for (GameObject* image : images) EXPECT_FALSE(image->IsActiveSelf());
  EXPECT_TRUE(panel->IsActiveSelf());
  EXPECT_EQ(panel->GetComponent<SpriteRenderer>()->GetColor(), (Color{0, 1, 0, 1}));
  // The offline pass ran at start: it wrote the seconds it counted and the moment it counted to.
  EXPECT_TRUE(w.Service<KeyValueStore>().HasKey(Bonus::OfflineEarningsHandler::UnpaidSecondsKey));
  EXPECT_TRUE(w.Service<KeyValueStore>().HasKey(Bonus::OfflineTimer::TimestampKey));
}

TEST_F(GameManagerTest, WithoutAStoredColourTheSceneKeepsItsBackground) {
  MakeGame();
  w.Frame(0.02f);
  for (GameObject* image : images) EXPECT_TRUE(image->IsActiveSelf());
  EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(GameManagerTest, ANewPlayersFirstDayIsTodaysDayOfTheYear) {
  using namespace std::chrono;
  // 31 + 29 + 1 = 61. The clock is set before the frame in which a new player's first day gets
  // stored.
  w.Service<WallClock>().SetFakeTime(sys_days{2024y / March / 1});  // day 61 of a leap year
  Build();
  MakeGame();
  w.Frame(0.02f);
  EXPECT_EQ(user->GetFirstDay(), 61);
  EXPECT_EQ(GameManager::Instance()->DayCount(), 0);
  w.Service<WallClock>().SetFakeTime(sys_days{2025y / January / 2});
  EXPECT_EQ(GameManager::Instance()->DayCount(), 2 - 61 + 365);
}

TEST_F(GameManagerTest, OnlyMachineSizeAndSpeedUpgradesActHere) {
  Build();
  GameManager* game = MakeGame();
  w.Frame(0.02f);
  int speedUps = 0;
  // A marker value: a resize would overwrite it, so finding 0 after the loop shows that none of
  // the other types touched the machine.
  floors[0].machine->minPositionBody = 0;
  game->MachineUpgrades(MachineUpgradeTypes::MachineSpeed);  // no listener: nothing happens
  manager->OnMachineSpeedUpgrade.Add([&] { ++speedUps; });
  for (MachineUpgradeTypes t : {MachineUpgradeTypes::LineSpeed, MachineUpgradeTypes::Production,
                                MachineUpgradeTypes::SpeedUpDuration, MachineUpgradeTypes::BonusFrequency,
                                MachineUpgradeTypes::LevelUp, MachineUpgradeTypes::SoftMachineSpeed})
    game->MachineUpgrades(t);
  EXPECT_EQ(speedUps, 0);
  EXPECT_EQ(floors[0].machine->minPositionBody, 0);
  game->MachineUpgrades(MachineUpgradeTypes::MachineSpeed);
  EXPECT_EQ(speedUps, 1);
  game->MachineUpgrades(MachineUpgradeTypes::MachineSize);
  EXPECT_FLOAT_EQ(floors[0].machine->minPositionBody, -4.5f);  // resized from the size-1 upgrade
}

TEST(GameSettingsTest, ReadsTheRecordAndRejectsUnknownFields) {
  GameSettings s;
  std::string error;
  ASSERT_TRUE(GameSettings::Parse("settings.json", R"({"OfflineEarningsFinalMultiplier": 0.88, "CrushedItemsDisappearPoint": 10,
                                                       "DoubleEarningDurations": [300, 900]})",
                                  s, error))
      << error;
  EXPECT_EQ(s.CrushedItemsDisappearPoint, 10);
  // This is the float nearest to 0.88 widened to double, so an exact comparison with 0.88 would
  // fail.
  EXPECT_EQ(s.OfflineEarningsFinalMultiplier, 0.8799999952316284);
  EXPECT_EQ(s.DoubleEarningDurations, (std::vector<int32_t>{300, 900}));
  GameSettings kept;
  kept.CrushedItemsDisappearPoint = 4;
  // The known field comes before the unknown one and is valid, yet it must not reach the record: a
  // failed parse leaves kept as it was, still 4 at the end.
  EXPECT_FALSE(GameSettings::Parse("x.json", R"({"CrushedItemsDisappearPoint": 3, "Speed": 1})", kept, error));
  EXPECT_NE(error.find("Speed"), std::string::npos);
  EXPECT_FALSE(GameSettings::Parse("x.json", R"({"DoubleEarningDurations": "long"})", kept, error));
  EXPECT_EQ(kept.CrushedItemsDisappearPoint, 4);
}

TEST(GameSettingsTest, TheSettingsManagersAssetWinsOverTheFile) {
  // No fixture resets singletons for a plain TEST, so it does so at both ends. The inner block
  // destroys the world before the second reset.
  SettingsManager::ResetForTests();
  {
    World w;
    w.HoldActivation();
    auto* settings = w.CreateGameObject("Settings")->AddComponent<SettingsManager>();
    settings->settingsPath = std::string(PRESSMORA_SOURCE_DIR) + "/data/settings.json";
    w.ReleaseActivation();
    // Set after activation, so that loading the file cannot overwrite it; the 7 then has to come
    // from the manager's copy.
    settings->gameSettings.CrushedItemsDisappearPoint = 7;
    EXPECT_EQ(GameSettings::Current().CrushedItemsDisappearPoint, 7);
  }
  SettingsManager::ResetForTests();
}

TEST_F(FloorTest, MarketQueriesFollowTheFloorsUpgrades) {
  productionPower = 100;
  lineSpeedPower = 250;
  Build();
  // 13000 / 100 = 130 sixtieths of a second.
  EXPECT_EQ(market->GetProductionInterval(0), 130);
  EXPECT_FLOAT_EQ(market->GetLineSpeed(0), 2.5f);
  EXPECT_FLOAT_EQ(market->GetMachineSize(0), 1);
  EXPECT_EQ(market->GetMachineUpgradeWithType(MachineUpgradeTypes::LevelUp, 0), nullptr);
  // The default products make a single floor, so floor 7 does not exist and the answer is null.
  EXPECT_EQ(market->GetMachineUpgradeWithType(MachineUpgradeTypes::LineSpeed, 7), nullptr);
  IdleMachineDetails* speed = market->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, 0);
  boosts->StartBoost(Bonus::BoosterType::ManagerFrenzy);
  // During the frenzy the speed follows from the upgrade's maximum power instead of its current
  // one, again in hundredths.
  EXPECT_FLOAT_EQ(market->GetMachineSpeed(0), static_cast<float>(speed->GetMaxPower()) / 100);
}

}  // namespace
}  // namespace floor_test
