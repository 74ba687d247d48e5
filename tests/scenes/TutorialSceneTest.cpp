// The tutorial through the real game scene: a new player's whole first session, step by step,
// with every component that waits for it; a restart in the middle of each step; a player who
// is not new; and a tutorial ended early.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameSceneFixture.h"
#include "support/TutorialProgress.h"
#include "engine/core/Time.h"
#include "engine/services/Backends.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "model/bonus/BoostManager.h"
#include "model/bonus/DoubleEarningsManager.h"
#include "model/economy/MarketManager.h"
#include "model/economy/UserDataManager.h"
#include "model/tutorial/TutorialManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/MachineMoving.h"
#include "views/NotificationPanelHandler.h"
#include "views/SettingsHandler.h"
#include "views/economy/FloorIndicatorHandler.h"
#include "views/economy/MachineUpgradeItem.h"
#include "views/economy/OperatorIconHandler.h"
#include "views/economy/TabsHandler.h"
#include "views/tutorial/TutorialScreen.h"

using namespace engine;
using namespace ZarvoGames;
using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

namespace tutorial_scene_test {

struct Recorder : AnalyticsSink {
  struct Sent {
    std::string name;
    nlohmann::json params;
  };
  std::shared_ptr<std::vector<Sent>> sent = std::make_shared<std::vector<Sent>>();
  using AnalyticsSink::Track;
  void Track(std::string_view, std::string_view name, const nlohmann::json& params, std::optional<double>) override {
    sent->push_back({std::string(name), params});
  }
};

struct Game : scene_test::GameSceneWorld {
  explicit Game(const std::function<void(KeyValueStore&)>& seed,
                const std::function<void(World&)>& beforeScene = {})
      : GameSceneWorld(Start{.region = {}, .beforeScene = beforeScene}, seed) {}

  TutorialManager& Tutor() { return *TutorialManager::Instance(); }
  TutorialStep Step() { return TutorialManager::CurrentTutorialStep(); }
  int Count() { return Tutor().TutorialStepCount(); }
  MachineMoving* Press0() { return FactoryManager::Instance()->factories[0]->GetMachine(); }
  bool Shown(const char* name) {
    GameObject* go = w.Find(name);
    return go && go->IsActiveInHierarchy();
  }
  template <class T>
  T* Find() { return w.FindObjectOfType<T>(true); }
  Tutorial::TutorialScreen* Screen(const char* name) {
    std::vector<Tutorial::TutorialScreen*> all;
    w.FindObjectsOfType(all, true);
    for (auto* s : all)
      if (s->gameObject()->GetName() == name) return s;
    return nullptr;
  }
  bool ScreenUp(const char* name) { return Screen(name)->gameObject()->IsActiveSelf(); }
  // Runs frames until cond holds, at most seconds of frames; whether it held. check runs every frame.
  bool RunUntil(const std::function<bool()>& cond, float seconds, const std::function<void()>& check = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (cond()) return true;
      Run(1);
      if (check) check();
    }
    return cond();
  }
  // Taps the play field twice a second until cond holds.
  bool TapUntil(const std::function<bool()>& cond, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
      if (cond()) return true;
      Tap();
      Run(30);
    }
    return cond();
  }
  Economy::MachineUpgradeItem* OperatorRow() {
    IdleMachineDetails* speed = Economy::MarketManager::Instance()->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, 0);
    for (const auto& ref : Find<Economy::TabsHandler>()->machineMarket)
      if (auto* row = dynamic_cast<Economy::MachineUpgradeItem*>(ref.Get()); row && row->Details() == speed) return row;
    return nullptr;
  }
  int OperatorLevel() {
    return Economy::MarketManager::Instance()->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, 0)->GetCurrentLevel();
  }
  double Money() { return UserDataManager::Instance()->GetCurrency(); }
};

void Fresh(KeyValueStore&) {}

// Nothing of a boost or a bonus shows while the tutorial runs.
void NoBonus() {
  ASSERT_FALSE(Bonus::BoostManager::Instance()->ActiveBooster().has_value());
  ASSERT_EQ(Bonus::DoubleEarningsManager::Instance()->MultiplierValue, 1);
  for (const char* offer : {"BoostButton", "DoubleEarningsButton/Content", "FlyingMoney"}) {
    GameObject* go = World::Current().Find(offer);
    ASSERT_FALSE(go && go->IsActiveInHierarchy()) << offer << " offered during the tutorial";
  }
}

TEST(TutorialSceneTest, ANewPlayerIsLedThroughEveryStepAndTheComponentsFollow) {
  Recorder recorder;
  auto sent = recorder.sent;
  Game g(scene_test::GameSceneWorld::FreshInstall,
         [&](World& w) { w.Service<Backends>().SetAnalytics(std::make_unique<Recorder>(recorder)); });
  g.Run(1);
  ASSERT_EQ(g.Step(), TutorialStep::Welcome);
  int starts = 0;
  for (const Recorder::Sent& e : *sent)
    if (e.name == "tutorial_start") {
      ++starts;
      EXPECT_TRUE(e.params.is_null()) << e.params.dump();
    }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(g.w.Service<KeyValueStore>().GetInt("Pressmora.UserNeedsTutorial"), 1);
  // Held back until their step ends.
  EXPECT_FALSE(g.Shown("MainMenu"));
  EXPECT_FALSE(g.Find<SettingsHandler>()->gameObject()->IsActiveSelf());
  EXPECT_FALSE(g.Find<Economy::FloorIndicatorHandler>()->column->gameObject()->IsActiveSelf());
  EXPECT_FALSE(g.Find<Economy::OperatorIconHandler>()->gameObject()->IsActiveSelf());
  EXPECT_FALSE(g.Find<Economy::TabsHandler>()->operatorsTabButton->gameObject()->IsActiveSelf());
  EXPECT_TRUE(g.Press0()->IsLockedBecauseOfTutorial());
  EXPECT_TRUE(FactoryManager::Instance()->IsFlickLocked());

  // Welcome: the guide comes after 2 s; touches reach nothing but her button.
  EXPECT_FALSE(g.RunUntil([&] { return g.ScreenUp("WelcomeScreen"); }, 1.9f));
  ASSERT_TRUE(g.RunUntil([&] { return g.Shown("ContinueButton"); }, 1.2f));
  EXPECT_TRUE(g.ScreenUp("WelcomeScreen"));
  g.Press("ProductRow0/Button");
  g.Run(2);
  EXPECT_EQ(g.Find<Economy::MarketManager>()->FinalProductList()[0].ProductsForFactory[0].GetCurrentLevel(), -1);
  g.Press("ContinueButton");
  ASSERT_TRUE(g.RunUntil([&] { return g.Step() == TutorialStep::UnlockItem; }, 0.2f, NoBonus));

  // Buy the first product once the guide has asked for it.
  ASSERT_TRUE(g.RunUntil([&] { return !g.Shown("TutorialBlocker"); }, 3, NoBonus));
  EXPECT_TRUE(g.ScreenUp("UnlockItemScreen"));
  EXPECT_TRUE(g.Shown("EggPointer"));
  g.Press("ProductRow0/Button");
  ASSERT_TRUE(g.RunUntil([&] { return g.Step() == TutorialStep::CrushItem; }, 0.2f, NoBonus));
  EXPECT_TRUE(g.Shown("TutorialBlocker"));

  // Crush: when the first product is at the machine, the game stands still until the press.
  ASSERT_TRUE(g.RunUntil([] { return Time::TimeScale() == 0; }, 12, NoBonus));
  EXPECT_TRUE(g.ScreenUp("CrushItemScreen"));
  EXPECT_FALSE(g.Press0()->IsLockedBecauseOfTutorial());
  EXPECT_FALSE(g.Shown("TutorialBlocker"));
  const double held = g.Money();
  g.Run(60);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_TRUE(g.Shown("TapHint"));
  g.Tap();
  ASSERT_TRUE(g.RunUntil([&] { return g.Step() == TutorialStep::HireOperator; }, 0.2f));
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_EQ(g.Money(), held);

  // Four crushes, then the operator for free, on whichever row sells it.
  double before = 0;
  ASSERT_TRUE(g.TapUntil([&] {
    before = g.Money();
    return g.Find<Economy::TabsHandler>()->HoldsMachineRows();
  }, 60));
  EXPECT_EQ(g.Count(), Tutorial::kHireOperatorCrushes);
  Economy::MachineUpgradeItem* row = g.OperatorRow();
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row, g.Find<Economy::TabsHandler>()->machineMarket.front().Get()) << "the data lists the size first";
  EXPECT_EQ(row->priceText->GetText(), "FREE");
  EXPECT_TRUE(row->RowButton()->IsInteractable());
  for (const auto& other : g.Find<Economy::TabsHandler>()->machineMarket)
    if (other.Get() != row) {
      EXPECT_FALSE(other->RowButton()->IsInteractable());
    }
  const double price = g.Find<Economy::MarketManager>()->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, 0)->GetCurrentPrice();
  g.Run(60);  // the money counts up: the offer stands
  EXPECT_EQ(row->priceText->GetText(), "FREE");
  EXPECT_EQ(g.Money(), before);
  UserDataManager::Instance()->AddCurrency(5);
  g.Run(2);
  EXPECT_EQ(row->priceText->GetText(), "FREE");
  EXPECT_TRUE(row->RowButton()->IsInteractable());
  EXPECT_TRUE(g.ScreenUp("HireOperatorScreen"));
  EXPECT_FALSE(g.Find<Economy::OperatorIconHandler>()->gameObject()->IsActiveSelf());
  g.Tap(g.CentreOf("OperatorsTab"));  // not the way on
  g.Run(2);
  EXPECT_EQ(g.Step(), TutorialStep::HireOperator);
  const int operatorLevel = g.OperatorLevel();
  GameObject* button = row->RowButton()->gameObject();
  Vec2 c;
  ASSERT_TRUE(Canvas::UiScreenCenter(button, c));
  g.Tap({c.x, static_cast<float>(g.height) - c.y});
  ASSERT_TRUE(g.RunUntil([&] { return g.Step() == TutorialStep::UpperFloors; }, 0.2f));
  EXPECT_EQ(g.OperatorLevel(), operatorLevel + 1);
  EXPECT_DOUBLE_EQ(g.Money(), before - price + 5);  // the money before the step, and the 5
  g.Run(2);
  EXPECT_TRUE(g.Find<Economy::OperatorIconHandler>()->gameObject()->IsActiveSelf());
  EXPECT_NE(row->priceText->GetText(), "FREE");

  // Upper floors: 21 s on, the floors may be changed; a flick ends the tutorial.
  EXPECT_FALSE(g.RunUntil([&] { return !FactoryManager::Instance()->IsFlickLocked(); }, 20.5f, NoBonus));
  ASSERT_TRUE(g.RunUntil([&] { return !FactoryManager::Instance()->IsFlickLocked(); }, 1.5f));
  EXPECT_TRUE(g.ScreenUp("UpperFloorsScreen"));
  g.Run(60);
  EXPECT_TRUE(g.Find<NotificationPanelHandler>()->IsShown());
  EXPECT_FALSE(g.Find<SettingsHandler>()->gameObject()->IsActiveSelf());
  g.Swipe({270, 380}, 200);  // from the hint's hand down, as it shows
  ASSERT_TRUE(g.RunUntil([&] { return g.Step() == TutorialStep::Finished; }, 0.2f));
  EXPECT_EQ(FactoryManager::Instance()->TargetFloor(), 1);
  g.Run(90);
  EXPECT_EQ(g.w.Service<KeyValueStore>().GetInt("Pressmora.TutorialStep", -1), 0);
  EXPECT_TRUE(g.Find<SettingsHandler>()->gameObject()->IsActiveSelf());
  EXPECT_TRUE(g.Find<Economy::FloorIndicatorHandler>()->column->gameObject()->IsActiveSelf());
  EXPECT_FALSE(g.Find<NotificationPanelHandler>()->IsShown());
  EXPECT_FALSE(g.ScreenUp("UpperFloorsScreen"));
  EXPECT_TRUE(g.Shown("DoubleEarningsButton/Content")) << "the double earnings offer comes with the end";

  std::vector<int> completed;
  for (const Recorder::Sent& s : *sent)
    if (s.name == "tutorial_step_complete") completed.push_back(s.params.at("step").get<int>());
  EXPECT_EQ(completed, (std::vector<int>{1, 2, 3, 4, 5}));
}

// A player who left in the middle of a step comes back to that step's start: its wait, its
// announcement with the count at 0, and nothing of the steps before it.
TEST(TutorialSceneTest, ARestartInTheMiddleOfEachStepResumesAtItsStart) {
  struct Case {
    TutorialStep step;
    bool ownsEgg;
    float wait;  // seconds before the step's first announcement
  };
  for (const Case c : {Case{TutorialStep::Welcome, false, 2}, Case{TutorialStep::UnlockItem, false, 1.5f},
                       Case{TutorialStep::CrushItem, true, 2}, Case{TutorialStep::HireOperator, true, 1 / 60.0f},
                       Case{TutorialStep::UpperFloors, true, 21}}) {
    SCOPED_TRACE(static_cast<int>(c.step));
    Game g([&](KeyValueStore& store) {
      store.SetInt("IsNewUser", 1);  // not the first start
      if (c.ownsEgg) store.SetInt("EggKey", 0);
      test_support::ResumeTutorialAt(store, c.step);
    });
    std::vector<std::pair<TutorialStep, int>> heard;
    g.Tutor().OnTutorialStep.Add([&](TutorialStep s, int n) { heard.emplace_back(s, n); });
    EXPECT_FALSE(g.RunUntil([&] { return !heard.empty(); }, c.wait - 0.1f));
    ASSERT_TRUE(g.RunUntil([&] { return !heard.empty(); }, 0.3f));
    EXPECT_EQ(heard.front(), std::make_pair(c.step, 0));
    EXPECT_EQ(g.Step(), c.step);
    EXPECT_EQ(g.Count(), 0);
  }
}

// Who meets the tutorial: a returning player without its keys never does; one whose stored step
// is in progress does, whatever the flag beside it reads.
TEST(TutorialSceneTest, AReturningPlayerWithoutItsKeysSkipsItAndAStoredStepKeepsItsPlayer) {
  {
    Game skipped([](KeyValueStore& store) { store.SetInt("IsNewUser", 1); });
    skipped.Run(200);
    EXPECT_EQ(skipped.w.Service<KeyValueStore>().GetInt("Pressmora.TutorialStep", -1), 0);
    EXPECT_FALSE(skipped.ScreenUp("WelcomeScreen"));
    EXPECT_TRUE(skipped.Shown("MainMenu"));
  }
  Game kept([](KeyValueStore& store) {
    store.SetInt("IsNewUser", 1);
    store.SetInt("EggKey", 0);
    store.SetInt("Pressmora.TutorialStep", static_cast<int>(TutorialStep::HireOperator));
    store.SetString("Pressmora.UserNeedsTutorial", "damaged");
  });
  kept.Run(2);
  EXPECT_EQ(kept.Step(), TutorialStep::HireOperator);
  EXPECT_EQ(kept.w.Service<KeyValueStore>().GetInt("Pressmora.UserNeedsTutorial"), 1);
}

}  // namespace tutorial_scene_test
