/*
 * Checks how the economy view's tab handler switches between two tabs and how it reacts to the
 * tutorial step that hires an operator. Build assembles a small world with the managers, one
 * priced upgrade, two tabs and two machine rows, all wired to the handler. The tests then press
 * the tab buttons or raise tutorial events by hand, and read the outcome from the tabs, the rows
 * and the user's currency. Build has to come first in a test, since it fills the pointers that the
 * checks use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/TutorialProgress.h"
#include "views/economy/MarketItem.h"
#include "model/economy/MarketManager.h"
#include "views/economy/MarketTabItem.h"
#include "views/economy/TabsHandler.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "framework/ZarvoFramework.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"

namespace {

using namespace engine;
using namespace ZarvoGames;
using namespace ZarvoGames::Economy;
using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

// A machine row as the operator step sees it: an animator, a button and a price text.
class MachineRow : public MarketItem {
 public:
  void UpdateUI() override {}
  void UpdateState() override {}
  Button* RowButton() override { return button.Get(); }
  void SetTextAsFREE() override { free = true; }
  const IdleMachineDetails* SoldMachineUpgrade() const override { return sells; }
  Ref<Button> button;
  // Null means the row sells nothing known; Build gives only row 0 an upgrade.
  const IdleMachineDetails* sells = nullptr;
  bool free = false;
};

class TabsHandlerTest : public ::testing::Test {
 protected:
  // Runs on both sides of a test because these classes keep static state, which would otherwise
  // carry currency or tutorial progress from one test into the next.
  static void Reset() {
    UserDataManager::ResetForTests();
    MarketManager::ResetForTests();
    TutorialManager::ResetForTests();
    SoundManager::ResetForTests();
    Framework::ZarvoFramework::ResetForTests();
  }
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  // The tutorial step is set before the managers exist, so they start from it. Activation is held
  // while objects are created, because the handler's lists and buttons are filled only after
  // AddComponent returns.
  void Build(TutorialStep step) {
    test_support::ResumeTutorialAt(step);
    w.HoldActivation();
    user = w.CreateGameObject("User")->AddComponent<UserDataManager>();
    tutorial = w.CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    market = w.CreateGameObject("Market")->AddComponent<MarketManager>();
    auto speed = std::make_shared<MachineUpgradeSetup>();
    speed->Type = MachineUpgradeTypes::MachineSpeed;
    speed->SaveKey = "speed0";
    // This price is the 500 that the operator test expects as the user's balance.
    speed->PriceBaseValue = 500;
    FactoryMachineUpgrades floor0;
    floor0.Details.emplace_back(speed);
    market->machineSetup.MachineUpgradeList.push_back(std::move(floor0));
    handler = w.CreateGameObject("Tabs")->AddComponent<TabsHandler>();
    for (int i = 0; i < 2; ++i) {
      GameObject* go = w.CreateGameObject(i == 0 ? "ProductsTab" : "OperatorsTab");
      // Button and tab item share one object, so hiding buttons[1]'s object hides the whole
      // operators tab.
      buttons[i] = go->AddComponent<Button>();
      tabs[i] = go->AddComponent<MarketTabItem>();
      contents[i] = w.CreateGameObject("Content");
      tabs[i]->content = contents[i];
      handler->marketTabs.push_back(tabs[i]);
    }
    handler->productsTabButton = buttons[0];
    handler->operatorsTabButton = buttons[1];
    for (int i = 0; i < 2; ++i) {
      GameObject* go = w.CreateGameObject("MachineRow");
      go->AddComponent<Animator>();
      rows[i] = go->AddComponent<MachineRow>();
      rows[i]->button = go->AddComponent<Button>();
      handler->machineMarket.push_back(rows[i]);
    }
    w.ReleaseActivation();
    w.Frame(1.0f / 60);
    // Set after the first frame, so the handler can see this upgrade only by asking the row when
    // the step arrives. The 0 is the index of the single floor pushed above.
    rows[0]->sells = market->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, 0);
  }
  // With selected = 1, tab 1 must be active with its content shown and its button locked, while
  // tab 0 must be the reverse.
  void ExpectSelected(int selected) {
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(tabs[i]->IsActiveTab(), i == selected);
      EXPECT_EQ(contents[i]->IsActiveSelf(), i == selected);
      EXPECT_EQ(buttons[i]->GetInteractableSelf(), i != selected);  // a selected tab takes no taps
    }
  }

  World w;
  UserDataManager* user = nullptr;
  TutorialManager* tutorial = nullptr;
  MarketManager* market = nullptr;
  TabsHandler* handler = nullptr;
  MarketTabItem* tabs[2] = {};
  Button* buttons[2] = {};
  GameObject* contents[2] = {};
  MachineRow* rows[2] = {};
};

TEST_F(TabsHandlerTest, ExactlyOneTabIsSelectedAndTheFirstAtStart) {
  Build(TutorialStep::Finished);
  ExpectSelected(0);
  buttons[1]->Press();
  ExpectSelected(1);
  buttons[1]->Press();  // the selected tab does not take the tap
  ExpectSelected(1);
  buttons[0]->Press();
  ExpectSelected(0);
  // With the tutorial finished, the operators tab is visible without any event.
  EXPECT_TRUE(buttons[1]->gameObject()->IsActiveSelf());
}

TEST_F(TabsHandlerTest, TheOperatorStepOpensTheOperatorsTabWithOnlyTheFirstRowBuyable) {
  Build(TutorialStep::HireOperator);
  // Resuming at the hiring step starts with the tab hidden; only index 4 of that step reveals it,
  // as the two raises show.
  EXPECT_FALSE(buttons[1]->gameObject()->IsActiveSelf());
  tutorial->OnTutorialStep.Raise(TutorialStep::HireOperator, 3);  // not yet
  EXPECT_FALSE(buttons[1]->gameObject()->IsActiveSelf());

  tutorial->OnTutorialStep.Raise(TutorialStep::HireOperator, 4);
  EXPECT_TRUE(buttons[1]->gameObject()->IsActiveSelf());
  EXPECT_TRUE(tabs[1]->IsActiveTab());
  EXPECT_FALSE(buttons[0]->GetInteractableSelf());
  EXPECT_EQ(user->GetCurrency(), 500);  // exactly the first operator's price
  // The rows differ in animator state, 0 for the buyable one and 2 for the other, as well as in
  // button and price text.
  EXPECT_EQ(rows[0]->animator()->GetInteger("State"), 0);
  EXPECT_TRUE(rows[0]->button->GetInteractableSelf());
  EXPECT_TRUE(rows[0]->free);
  EXPECT_EQ(rows[1]->animator()->GetInteger("State"), 2);
  EXPECT_FALSE(rows[1]->button->GetInteractableSelf());
  EXPECT_FALSE(rows[1]->free);

  tutorial->OnTutorialEnd.Raise(TutorialStep::HireOperator);
  EXPECT_TRUE(buttons[0]->GetInteractableSelf());
  // A second grant on top of the first would make the balance 1000, so an unchanged 500 shows that
  // the event had no effect.
  tutorial->OnTutorialStep.Raise(TutorialStep::HireOperator, 4);  // no longer listened to
  EXPECT_EQ(user->GetCurrency(), 500);
}

TEST_F(TabsHandlerTest, LaterTutorialStepsLeaveTheOperatorsTabAlone) {
  // Resumed past hiring, the tab is visible from the start and the same event must grant nothing,
  // leaving the balance at 0.
  Build(TutorialStep::UpperFloors);
  EXPECT_TRUE(buttons[1]->gameObject()->IsActiveSelf());
  tutorial->OnTutorialStep.Raise(TutorialStep::HireOperator, 4);
  EXPECT_EQ(user->GetCurrency(), 0);
}

}  // namespace
