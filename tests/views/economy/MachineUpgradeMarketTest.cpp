/*
 * Checks the operators tab as a whole: binding rows to the floor's upgrades, selling them,
 * following the money with its icon and rebinding when the floor changes. A purchase goes from a
 * row's button through the tab to the market manager's data and on to the press, and tests read
 * each end of that path. Floor changes are tested with the tab on screen, where rows flip one
 * after another, and hidden, where they rebind at once. The shared fixture builds the scene, so a
 * test changes the machine lists before Build and creates a press after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "views/economy/MarketFixture.h"
#include "simulation/MachineMoving.h"

namespace market_test {
namespace {

class MachineUpgradeMarketTest : public MachineMarketTest {
 protected:
  // A press on floor 0 as the floor builder makes it: head and body slide under the root.
  MachineMoving* BuildPress() {
    GameObject* root = w.CreateGameObject("Press");
    root->transform()->SetPosition({0, 5, 0});
    auto* press = root->AddComponent<MachineMoving>();
    GameObject* head = w.CreateGameObject("Head", root->transform());
    head->transform()->SetLocalPosition({0, -0.71f, 0});
    GameObject* body = w.CreateGameObject("Body", root->transform());
    body->transform()->SetLocalPosition({0, -3.0f, 0});
    press->headPart = head;
    press->bodyPart = body;
    GameObject* top = w.CreateGameObject("TopCrasher", body->transform());
    top->transform()->SetLocalPosition({0, 1, 0});
    press->topCrasher = top->transform();
    // The link goes both ways, and both ends need the factory that Build makes, so call this after
    // Build.
    press->factory = floors->factories[0];
    floors->factories[0]->machine = press;
    return press;
  }
  // Local to the root, so the root's height of 5 plays no part; the body starts at -3 and a stroke
  // lowers the value.
  static float BodyY(MachineMoving* press) { return press->bodyPart->transform()->GetLocalPosition().y; }
  int speedUpgrades = 0;
  // Call it once per test and after Build: another call would add a second listener and count each
  // upgrade twice.
  void CountSpeedUpgrades() { floors->OnMachineSpeedUpgrade.Add([this] { ++speedUpgrades; }); }
};

struct StartCase {
  bool poolRows;
  bool tabsFirst;
};
class MachineTabStartTest : public MachineUpgradeMarketTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MachineTabStartTest, StartBindsOneRowPerUpgradeOfTheTargetFloorAndHidesTheTab) {
  poolMachineRows = GetParam().poolRows;
  tabsFirst = GetParam().tabsFirst;
  Build();
  ASSERT_EQ(machineTab->machineUpgradeButtons.size(), 4u);
  ASSERT_EQ(tabs->machineMarket.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    MachineUpgradeItem* row = MachineRow(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->details, &Upgrade(0, static_cast<int>(i)));
    EXPECT_EQ(row->GetIndex(), static_cast<int>(i));
    EXPECT_EQ(Upgrade(0, static_cast<int>(i)).GetIndex(), static_cast<int>(i));
    EXPECT_EQ(row->transform()->GetParent(), machineTab->contentTransform.Get());
    EXPECT_EQ(tabs->machineMarket[i].Get(), row);  // the tutorial's operator step reaches them
  }
  EXPECT_FALSE(machineContent->IsActiveSelf());
  EXPECT_FALSE(machineTab->IsOnScreen());
  user->SetCurrencyValue(111);
  EXPECT_TRUE(machineIcon->IsShown());  // hidden from the start, it follows the money

  ShowOperatorsTab();
  Step();
  EXPECT_TRUE(machineContent->IsActiveSelf());  // opened, it stays open
  EXPECT_EQ(Parts(MachineRow(0)).price->GetText(), "111");
  EXPECT_FALSE(machineIcon->IsShown());
  Parts(MachineRow(0)).button->Press();
  EXPECT_EQ(Upgrade(0, 0).GetCurrentLevel(), 1);
}

// Rows from the template, rows from the pool, and the tabs handler started before the operators
// tab, each varied alone.
INSTANTIATE_TEST_SUITE_P(RowsAndOrder, MachineTabStartTest,
                         ::testing::Values(StartCase{false, false}, StartCase{true, false}, StartCase{false, true}));

TEST_F(MachineUpgradeMarketTest, HiringTheOperatorMakesTheFloorsMachinePressByItself) {
  Build();
  MachineMoving* press = BuildPress();
  CountSpeedUpgrades();
  // Half a second lets the press settle at the top; the next 30 frames without movement show that
  // it waits there.
  Step(30);
  ASSERT_TRUE(press->IsGoingDown());  // at the top, waiting for a tap
  const float top = BodyY(press);
  Step(30);
  EXPECT_EQ(BodyY(press), top);

  ShowOperatorsTab();
  const MachineRowParts operatorRow = Parts(MachineRow(1));
  EXPECT_EQ(operatorRow.header->GetText(), "Hire Manager");
  user->SetCurrencyValue(111);
  operatorRow.button->Press();
  EXPECT_EQ(Upgrade(0, 1).GetCurrentLevel(), 1);
  EXPECT_EQ(user->GetCurrency(), 0);
  EXPECT_EQ(operatorRow.header->GetText(), "Operator Speed");
  EXPECT_EQ(operatorRow.level->GetText(), "L 2");
  EXPECT_EQ(speedUpgrades, 1);
  Step(30);
  EXPECT_LT(BodyY(press), top - 1);  // the operator strokes at speed 2 without a tap
}

// What a purchase of each type leaves behind; only MachineSize and MachineSpeed have follow-ups.
TEST_F(MachineUpgradeMarketTest, AnUpgradeTakesItsPriceRaisesOnlyItsLevelAndRunsItsFollowUp) {
  // These follow the four usual upgrades, so they become rows 4 to 7 in this order.
  const MachineUpgradeTypes extras[] = {MachineUpgradeTypes::SpeedUpDuration, MachineUpgradeTypes::BonusFrequency,
                                        MachineUpgradeTypes::LevelUp, MachineUpgradeTypes::SoftMachineSpeed};
  // Keys join the row index and the floor index, such as extra40 for floor 0's first extra and
  // extra41 for floor 1's, so no two upgrades share one.
  for (auto& floor : machines)
    for (MachineUpgradeTypes type : extras)
      floor.push_back({type, "extra" + std::to_string(floor.size()) + std::to_string(&floor - machines.data())});
  Build();
  MachineMoving* press = BuildPress();
  CountSpeedUpgrades();
  Step();
  ShowOperatorsTab();
  struct Readings {
    float size, speed, line;
    int interval;
    bool operator==(const Readings&) const = default;
  };
  auto read = [&] {
    return Readings{market->GetMachineSize(0), market->GetMachineSpeed(0), market->GetLineSpeed(0),
                    market->GetProductionInterval(0)};
  };
  struct Case {
    size_t row;
    Readings after;  // from size 1, speed 1, line 1, 130 sixtieths
    int speedEvents;
    float crasherScale;
  };
  // One level doubles a value, from power 100 to 200: line speed goes from 1 to 2, the interval
  // from 130 to 65. Size 2 scales the crasher on x by the square root of 2, about 1.41, and not by
  // 2.
  const Case cases[] = {
      {4, {1, 1, 1, 130}, 0, 1},  {5, {1, 1, 1, 130}, 0, 1}, {6, {1, 1, 1, 130}, 0, 1},
      {7, {1, 1, 1, 130}, 0, 1},  {2, {1, 1, 2, 130}, 0, 1}, {3, {1, 1, 1, 65}, 0, 1},
      {1, {1, 2, 1, 130}, 1, 1},  {0, {2, 1, 1, 130}, 0, std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    for (size_t i = 0; i < machines[0].size(); ++i) Upgrade(0, static_cast<int>(i)).SetCurrentLevel(0);
    // Levels were set directly, without a purchase and its follow-up, so the press has to be told
    // to take its size again.
    press->UpdateMachineSize();
    speedUpgrades = 0;
    user->SetCurrencyValue(1000);
    Parts(MachineRow(c.row)).button->Press();
    EXPECT_EQ(user->GetCurrency(), 1000 - 111);
    for (size_t i = 0; i < machines[0].size(); ++i)
      EXPECT_EQ(Upgrade(0, static_cast<int>(i)).GetCurrentLevel(), i == c.row ? 1 : 0) << "upgrade " << i;
    EXPECT_EQ(Upgrade(1, static_cast<int>(c.row)).GetCurrentLevel(), 0);  // the other floor's stays
    EXPECT_EQ(read(), c.after);
    EXPECT_EQ(speedUpgrades, c.speedEvents);
    EXPECT_FLOAT_EQ(press->topCrasher->GetLocalScale().x, c.crasherScale);
  }

  // A request the money does not cover, or for a completed upgrade, changes nothing.
  struct Refused {
    int level;
    double money;
  };
  // 110 is one short of the 111 for level 0, and level 9 is the last of MaxLevel 10. The tab is
  // called directly because the button would not pass such a tap on.
  for (const Refused r : {Refused{0, 110}, Refused{9, 1e9}}) {
    SCOPED_TRACE(r.level);
    Upgrade(0, 4).SetCurrentLevel(r.level);
    user->SetCurrencyValue(r.money);
    machineTab->ProductOnUpgrade(MachineRow(4));
    EXPECT_EQ(Upgrade(0, 4).GetCurrentLevel(), r.level);
    EXPECT_EQ(user->GetCurrency(), r.money);
  }
}

TEST_F(MachineUpgradeMarketTest, FrenzyRunsTheMachineValuesAtTheirMaximumPower) {
  Build();
  auto* boosts = w.CreateGameObject("Boosts")->AddComponent<Bonus::BoostManager>();
  boosts->boosters = {{Bonus::BoosterType::ManagerFrenzy, 30}};
  for (int i : {1, 2, 3}) Upgrade(0, i).SetCurrentLevel(2);  // power 300 of MaxLevel 10
  struct Values {
    float speed, line;
    int interval;
  };
  auto read = [&] {
    return Values{market->GetMachineSpeed(0), market->GetLineSpeed(0), market->GetProductionInterval(0)};
  };
  // 100 + 100 × 2 gives 300, a factor of 3, and 130 / 3 is cut from 43.3 to 43.
  const Values normal = read();
  EXPECT_FLOAT_EQ(normal.line, 3);
  EXPECT_FLOAT_EQ(normal.speed, 3);
  EXPECT_EQ(normal.interval, 43);
  boosts->StartBoost(Bonus::BoosterType::ManagerFrenzy);
  // A factor of 11 cuts 130 / 11 from 11.8 to 11; the power is taken at MaxLevel itself, one level
  // above the last that can be bought.
  const Values frenzy = read();  // the linear power of level 10: 100 + 100 × 10
  EXPECT_FLOAT_EQ(frenzy.line, 11);
  EXPECT_FLOAT_EQ(frenzy.speed, 11);
  EXPECT_EQ(frenzy.interval, 11);
  EXPECT_FLOAT_EQ(market->GetMachineSize(0), 1);  // the size keeps its level
}

TEST_F(MachineUpgradeMarketTest, TheHiddenTabsIconShowsWhetherAnUpgradeIsAffordable) {
  Build();
  user->SetCurrencyValue(110);
  EXPECT_FALSE(machineIcon->IsShown());
  user->SetCurrencyValue(111);  // the hidden tab follows the money itself
  EXPECT_TRUE(machineIcon->IsShown());
  ShowOperatorsTab();
  EXPECT_FALSE(machineIcon->IsShown());
  user->SetCurrencyValue(1e6);
  EXPECT_FALSE(machineIcon->IsShown());  // never on the tab on screen
  ShowProductsTab();
  EXPECT_TRUE(machineIcon->IsShown());
  for (int i = 0; i < 4; ++i) Upgrade(0, i).MaxItem();
  user->SetCurrencyValue(1e9);
  EXPECT_FALSE(machineIcon->IsShown());  // completed upgrades offer nothing
}

TEST_F(MachineUpgradeMarketTest, FloorChangesRebindTheRowsWithAStaggeredFlipAndTheirOwnBlocks) {
  // Set before Build, which copies the parameters into setups. {1, 3} blocks shown level 1 until
  // stored player level 3, which the text gives as 4. Floor 1 blocks its third row instead, so a
  // row that kept the old floor's block would be noticed.
  machines[0][0].blocks = {{1, 3}};
  machines[1][2].blocks = {{1, 2}};
  Build();
  user->SetUnlockedFactories(1);
  user->SetCurrencyValue(1e6);
  ShowOperatorsTab();
  ASSERT_EQ(MachineRow(0)->state, MachineUpgradeState::UpgradeBlocked);
  EXPECT_EQ(Parts(MachineRow(0)).price->GetText(), "REQUIRED LEVEL 4");

  MoveTo(1);
  Step(6);  // 0.1 s: the first row turns, the last waits its turn
  EXPECT_NE(Angle(MachineRow(0)), 0);
  EXPECT_EQ(Angle(MachineRow(3)), 0);
  StepSeconds(1.5f);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    MachineUpgradeItem* row = MachineRow(i);
    EXPECT_EQ(row->details, &Upgrade(1, static_cast<int>(i)));
    EXPECT_EQ(row->GetIndex(), static_cast<int>(i));
    EXPECT_EQ(Angle(row), 0);
    EXPECT_EQ(Scale(row), 1);
    EXPECT_FALSE(row->IsFlipping());
  }
  EXPECT_EQ(MachineRow(0)->state, MachineUpgradeState::Available);
  EXPECT_EQ(Parts(MachineRow(0)).price->GetText(), "111");
  EXPECT_EQ(MachineRow(2)->state, MachineUpgradeState::UpgradeBlocked);
  // The limit is the stored player level, 2, while the text adds one and asks for 3.
  EXPECT_EQ(MachineRow(2)->CurrentLimit(), 2);
  EXPECT_EQ(Parts(MachineRow(2)).price->GetText(), "REQUIRED LEVEL 3");
  EXPECT_EQ(Parts(MachineRow(1)).header->GetText(), "Hire Manager");  // floor 1's operator key
}

// While a row turns to the new floor it still holds the floor it leaves: upgrading that one
// would act on the floor on screen, so the row takes no touches and the tab refuses it.
TEST_F(MachineUpgradeMarketTest, ARowTurningBetweenFloorsUpgradesNothing) {
  Build();
  user->SetUnlockedFactories(1);
  user->SetCurrencyValue(1e6);
  ShowOperatorsTab();
  MoveTo(1);
  Step(6);
  MachineUpgradeItem* row = MachineRow(0);
  // Both asserts matter: the row must be in mid-turn and still hold floor 0's upgrade, or the
  // refusals below would prove nothing.
  ASSERT_TRUE(row->IsFlipping());
  ASSERT_EQ(row->details, &Upgrade(0, 0));
  EXPECT_FALSE(row->TakesTouches());
  EXPECT_FALSE(Parts(row).button->IsInteractable());
  // Bypasses the button, as does the direct call after it, so the checks behind the button are
  // tested as well.
  row->OnHoldTap(true);  // a hold that began before the turn
  machineTab->ProductOnUpgrade(row);
  EXPECT_EQ(Upgrade(0, 0).GetCurrentLevel(), 0);
  EXPECT_EQ(user->GetCurrency(), 1e6);

  StepSeconds(1.5f);
  ASSERT_EQ(row->details, &Upgrade(1, 0));
  EXPECT_TRUE(Parts(row).button->IsInteractable());
  Parts(row).button->Press();
  EXPECT_EQ(Upgrade(1, 0).GetCurrentLevel(), 1);  // floor 1's own row upgrades
}

TEST_F(MachineUpgradeMarketTest, RowsRebindAtOnceWhileTheTabIsHiddenAndAfterAFlipItCutShort) {
  Build();
  user->SetUnlockedFactories(1);
  MoveTo(1);  // hidden: no flip
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(MachineRow(i)->details, &Upgrade(1, static_cast<int>(i)));

  ShowOperatorsTab();
  MoveTo(0);
  Step(10);
  ASSERT_TRUE(MachineRow(0)->IsFlipping());
  // No frame runs between leaving the tab and the checks, so the rows must be bound and upright as
  // soon as the tab opens.
  ShowProductsTab();
  ShowOperatorsTab();
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(MachineRow(i)->IsFlipping());
    EXPECT_EQ(MachineRow(i)->details, &Upgrade(0, static_cast<int>(i)));
    EXPECT_EQ(Angle(MachineRow(i)), 0);
    EXPECT_EQ(Scale(MachineRow(i)), 1);
  }
}

TEST_F(MachineUpgradeMarketTest, AFloorWithFewerUpgradesLeavesTheExtraRowEdgeOnAndClosed) {
  // Floor 1 keeps three upgrades, so the fourth row has nothing to show there.
  machines[1].pop_back();
  Build();
  user->SetUnlockedFactories(1);
  user->SetCurrencyValue(1e6);
  // The warning is raised within MoveTo itself, as the hidden tab rebinds without waiting for a
  // frame.
  testing::internal::CaptureStderr();
  MoveTo(1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("fewer machine upgrades"), std::string::npos);
  MachineUpgradeItem* extra = MachineRow(3);
  EXPECT_EQ(extra->details, nullptr);
  // At 90 degrees around y the row is seen from its edge, so it is out of view without being
  // removed, and can return with floor 0.
  EXPECT_EQ(Angle(extra), 90);
  EXPECT_FALSE(Parts(extra).button->GetInteractableSelf());
  machineTab->ProductOnUpgrade(extra);
  EXPECT_EQ(Upgrade(0, 3).GetCurrentLevel(), 0);  // floor 0's upgrade is not sold on floor 1
  EXPECT_EQ(user->GetCurrency(), 1e6);

  MoveTo(0);  // back in turn with its upgrade
  EXPECT_EQ(extra->details, &Upgrade(0, 3));
  EXPECT_EQ(Angle(extra), 0);
}

}  // namespace
}  // namespace market_test
