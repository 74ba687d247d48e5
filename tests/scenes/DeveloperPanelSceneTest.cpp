// The developer panel through the real game scene: the way in a tester has and a player never
// meets, its fields and buttons, and the command-line and script commands that run the same
// actions.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneFixture.h"
#include "engine/app/AppContext.h"
#include "model/bonus/BoostManager.h"
#include "model/dev/DeveloperActions.h"
#include "model/economy/MarketManager.h"
#include "model/economy/UserDataManager.h"
#include "model/tutorial/TutorialManager.h"
#include "scenes/DeveloperCommands.h"
#include "views/dev/AdminPanelOpenButtonHandler.h"
#include "views/dev/DeveloperPanelHandler.h"

using namespace engine;
using namespace ZarvoGames;
using Developer::DeveloperActions;
using Developer::DeveloperPanelHandler;
using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

namespace developer_panel_scene_test {

// Drives the developer panel in a running game scene through simulated keys and button presses,
// then checks the result in the user data, the market, the boosts and the key-value store. Input
// needs frames to take effect, so the helpers here run frames after what they feed in, and the
// checks read state only afterwards. The first test covers the key chord and the input fields, the
// second the panel's buttons, and the third runs the same kinds of action as named commands
// without going through the fields.
struct Game : scene_test::GameSceneWorld {
  explicit Game(const std::function<void(KeyValueStore&)>& seed) : GameSceneWorld(seed) { Run(5); }

  KeyValueStore& Store() { return w.Service<KeyValueStore>(); }
  DeveloperPanelHandler* Panel() { return w.FindObjectOfType<DeveloperPanelHandler>(); }
  // The true argument includes inactive objects in the search. The button starts inactive, so
  // without it there would be nothing to take the game object from.
  GameObject* OpenButton() { return w.FindObjectOfType<Developer::AdminPanelOpenButtonHandler>(true)->gameObject(); }
  // Held keys go down before the main key, so the frame that sees the main key already sees the
  // whole chord. The second frame runs with everything released, so the next call starts as a new
  // press.
  void Keys(std::initializer_list<const char*> held, const char* key) {
    for (const char* k : held) In().FeedKey(k, true);
    In().FeedKey(key, true);
    Run(1);
    In().FeedKey(key, false);
    for (const char* k : held) In().FeedKey(k, false);
    Run(1);
  }
  void Open() {
    Keys({"Left Ctrl", "Left Shift"}, "D");
    Run(20);  // the popup's entrance
    ASSERT_NE(Panel(), nullptr);
  }
  // The field is pressed first so that it receives the keys. Each character is then sent as a key
  // of that name and costs two frames, so "12345" takes ten.
  void Type(const char* field, const std::string& text) {
    Press(field);
    Run(1);
    for (char c : text) Keys({}, std::string(1, c).c_str());
  }
  // The twenty frames give a panel that closes on the press time to go, as callers check for its
  // absence right afterwards.
  void PressAndRun(const char* path) {
    Press(path);
    Run(20);
  }
};

TEST(DeveloperPanelSceneTest, TestersOpenItWithTheChordAndItsFieldsSetLevelAndMoney) {
  Game g(scene_test::GameSceneWorld::FreshInstall);
  ASSERT_TRUE(TutorialManager::IsTutorialInProgress());
  EXPECT_FALSE(g.OpenButton()->IsActiveSelf()) << "a player never sees the open button";
  g.Keys({}, "D");
  g.Keys({"Left Shift"}, "D");
  EXPECT_EQ(g.Panel(), nullptr) << "only the whole chord opens it";
  g.Open();
  EXPECT_EQ(g.Panel()->versionText->GetText(), "VERSION " + DeveloperActions::AppVersion());

  // Level 2 leaves the tutorial running; an empty money field leaves the money alone.
  const double money = UserDataManager::Instance()->GetCurrency();
  g.Type("LevelInput", "2");
  g.PressAndRun("ApplyButton");
  EXPECT_EQ(g.Panel(), nullptr) << "applying closes the panel";
  EXPECT_EQ(UserDataManager::Instance()->GetCurrentLevel(), 2);
  EXPECT_EQ(UserDataManager::Instance()->GetCurrency(), money);
  EXPECT_TRUE(TutorialManager::IsTutorialInProgress());

  // Level 3 ends it, and the money is what was typed; typed junk changes nothing.
  g.Open();
  g.Type("LevelInput", "7");
  g.Type("MoneyInput", "12345");
  g.PressAndRun("ApplyButton");
  EXPECT_EQ(UserDataManager::Instance()->GetCurrentLevel(), 7);
  EXPECT_EQ(UserDataManager::Instance()->GetCurrency(), 12345);
  // The default of -1 tells a missing key from a stored 0, so this passes only if step 0 was
  // really written.
  EXPECT_EQ(g.Store().GetInt("Pressmora.TutorialStep", -1), 0);
  g.Open();
  g.Type("LevelInput", "x");
  g.PressAndRun("ApplyButton");
  EXPECT_EQ(UserDataManager::Instance()->GetCurrentLevel(), 7);
}

TEST(DeveloperPanelSceneTest, ItsButtonsMaxAndResetStartBoostsSetTheBackgroundAndWipeTheSave) {
  Game g(scene_test::GameSceneWorld::OwnFirstProducts);
  Economy::MarketManager* market = Economy::MarketManager::Instance();
  g.Open();
  // The max and reset buttons leave the panel open, so the next ones are pressed without another
  // Open.
  g.PressAndRun("MaxProductsButton");
  for (IdleProductDetails* p : market->AllProducts()) EXPECT_TRUE(p->IsCompleted());
  g.PressAndRun("ResetMachinesButton");
  // A reset level is -1, not 0, for machine upgrades and products alike.
  for (auto& floor : market->FinalMachineUpgrades())
    for (auto& upgrade : floor.Details) EXPECT_EQ(upgrade.GetCurrentLevel(), -1);
  g.PressAndRun("ResetProductsButton");
  for (IdleProductDetails* p : market->AllProducts()) EXPECT_EQ(p->GetCurrentLevel(), -1);

  // The background: switched on, a swatch picked and saved; switched off in a new panel, gone.
  g.PressAndRun("BackgroundSwitch");
  g.PressAndRun("Swatch2");
  g.PressAndRun("SaveColorButton");
  g.PressAndRun("ApplyButton");
  EXPECT_EQ(g.Store().GetString("BgColorKey"), "8C2933FF");
  g.Open();
  // Nothing but Apply is pressed in this new panel, and that alone removes the saved colour.
  g.PressAndRun("ApplyButton");
  EXPECT_FALSE(g.Store().HasKey("BgColorKey"));

  g.Open();
  g.PressAndRun("FrenzyButton");
  EXPECT_EQ(g.Panel(), nullptr);
  EXPECT_TRUE(Bonus::BoostManager::Instance()->IsBoostActive(Bonus::BoosterType::ManagerFrenzy));

  g.Open();
  // The store is counted after twenty more frames, so anything the running scene saved in them
  // would show up.
  g.PressAndRun("WipeButton");
  EXPECT_EQ(g.Store().Count(), 0) << "nothing of the session is written back";
  EXPECT_TRUE(g.w.Service<AppContext>().quitRequested) << "the next start is a new player's";
}

TEST(DeveloperPanelSceneTest, TheCommandsRunTheSameActionsAndShowTheOpenButton) {
  Game g(scene_test::GameSceneWorld::FreshInstall);
  const GameCommands commands = pressmora::DeveloperCommands::All();
  // Runs a command in two stages: the optional check judges the value first, then run acts on the
  // world. Either one explains a refusal in why. A failed assertion leaves only this lambda, not
  // the test.
  auto run = [&](const char* name, const std::string& value = "") {
    const GameCommand* c = FindGameCommand(&commands, name);
    ASSERT_NE(c, nullptr) << name;
    std::string why;
    if (c->check) {
      ASSERT_TRUE(c->check(value, why)) << name << ": " << why;
    }
    ASSERT_TRUE(c->run(g.w, value, why)) << name << ": " << why;
    g.Run(2);
  };
  run("developer");
  EXPECT_TRUE(g.OpenButton()->IsActiveInHierarchy());
  g.PressAndRun("DeveloperButton");
  EXPECT_NE(g.Panel(), nullptr);
  run("dev-level", "4");
  // Exponent notation is accepted, and 1e6 is exact as a double, so the plain equality below
  // holds.
  run("dev-money", "1e6");
  EXPECT_EQ(UserDataManager::Instance()->GetCurrentLevel(), 4);
  EXPECT_EQ(UserDataManager::Instance()->GetCurrency(), 1e6);
  EXPECT_FALSE(TutorialManager::IsTutorialInProgress());
  run("dev-max-machines");
  for (auto& floor : Economy::MarketManager::Instance()->FinalMachineUpgrades())
    for (auto& upgrade : floor.Details) EXPECT_TRUE(upgrade.IsCompleted());
  run("dev-boost", "flood");
  EXPECT_TRUE(Bonus::BoostManager::Instance()->IsBoostActive(Bonus::BoosterType::ZarvoFlood));
  // Six hex digits go in and eight are stored, with FF appended.
  run("dev-background", "102030");
  EXPECT_EQ(g.Store().GetString("BgColorKey"), "102030FF");
  run("dev-background", "none");
  EXPECT_FALSE(g.Store().HasKey("BgColorKey"));

  std::string why;
  // Only check is called, so no refused value reaches the game. The cases are a negative and a
  // fractional level, negative and infinite money, an unknown boost name and a colour one digit
  // short. The first entry spells out std::pair so that the type of the braced ones after it can
  // be deduced.
  for (auto [name, value] : {std::pair{"dev-level", "-1"}, {"dev-level", "2.5"}, {"dev-money", "-5"},
                             {"dev-money", "inf"}, {"dev-boost", "nap"}, {"dev-background", "12345"}})
    EXPECT_FALSE(FindGameCommand(&commands, name)->check(value, why)) << name << " " << value;
}

}  // namespace developer_panel_scene_test
