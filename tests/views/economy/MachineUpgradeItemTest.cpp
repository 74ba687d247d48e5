/*
 * Checks one row of the operators tab: which state, texts and button it shows for a level, the
 * money and a level block, and what a tap or a held button does. Tests build the market from the
 * shared fixture, open the operators tab and bind or press rows, with money changes driving the
 * refresh. A second fixture resumes the tutorial at its operator step, where one row is free and
 * the others are closed.
 */
#include <gtest/gtest.h>

#include "support/TutorialProgress.h"
#include "views/economy/MarketFixture.h"

namespace market_test {
namespace {

class MachineUpgradeItemTest : public MachineMarketTest {};

TEST_F(MachineUpgradeItemTest, StateTextsAndButtonFollowLevelMoneyAndBlock) {
  Build();
  ShowOperatorsTab();
  struct Case {
    int row;  // 0 machine size, 1 the floor's operator
    int level;
    double money;
    bool blocked;  // a block on level 5 from player level 5
    int playerLevel;
    MachineUpgradeState state;
    const char* price;
    const char* levelText;
    const char* header;
    bool tappable;
  };
  using S = MachineUpgradeState;
  // Prices are 100 × 1.1^(level + 1) rounded up: level 3 gives 146.41 and so 147, level 4 gives
  // 161.051 and so 162. Shown levels are one above stored ones, so the block {5, 5} concerns
  // stored level 4 and asks for player level 5, shown as 6. Once the block is lifted, money
  // decides again: 100 is short of 162.
  const Case cases[] = {
      {1, 0, 110, false, 0, S::NotEnoughCurrency, "111", "L 1", "Hire Manager", false},
      {1, 0, 111, false, 0, S::Available, "111", "L 1", "Hire Manager", true},
      {1, 1, 1e6, false, 0, S::Available, "122", "L 2", "Operator Speed", true},
      {0, 0, 1e6, false, 0, S::Available, "111", "L 1", "Machine Size", true},  // no operator to hire
      {1, 9, 1e6, false, 0, S::Completed, "COMPLETED", "L 10", "Operator Speed", false},
      {0, 3, 1e6, true, 0, S::Available, "147", "L 4", "Machine Size", true},  // the block is on another level
      {0, 4, 1e6, true, 4, S::UpgradeBlocked, "REQUIRED LEVEL 6", "L 5", "Machine Size", false},
      {0, 4, 1e6, true, 5, S::Available, "162", "L 5", "Machine Size", true},
      {0, 4, 100, true, 5, S::NotEnoughCurrency, "162", "L 5", "Machine Size", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " level " << c.level << " money " << c.money
                                    << " player " << c.playerLevel);
    MachineUpgradeItem* row = MachineRow(c.row);
    IdleMachineDetails& item = Upgrade(0, c.row);
    // Cases share the same two upgrades, so a block left by an earlier case has to go first.
    item.Setup->BlockUpgradeDetails.clear();
    if (c.blocked) item.Setup->BlockUpgradeDetails = {{5, 5}};
    item.SetCurrentLevel(c.level);
    user->SetCurrentLevel(c.playerLevel);
    row->Init(&item);
    user->SetCurrencyValue(c.money);  // the money change refreshes the rows on screen
    const MachineRowParts parts = Parts(row);
    EXPECT_EQ(row->state, c.state);
    EXPECT_EQ(parts.animator->GetInteger("State"), static_cast<int>(c.state));
    EXPECT_EQ(parts.price->GetText(), c.price);
    EXPECT_EQ(parts.level->GetText(), c.levelText);
    EXPECT_EQ(parts.header->GetText(), c.header);
    EXPECT_EQ(parts.button->GetInteractableSelf(), c.tappable);
  }
}

TEST_F(MachineUpgradeItemTest, EveryTapFlashesAsksForARatingAndUpgrades) {
  Build();
  ShowOperatorsTab();
  int ratingChecks = 0;
  machineTab->OnRatingCheckRequested.Add([&] { ++ratingChecks; });
  MachineUpgradeItem* row = MachineRow(2);
  const MachineRowParts parts = Parts(row);
  user->SetCurrencyValue(110);
  parts.button->Press();  // not affordable: the button takes no taps
  EXPECT_EQ(ratingChecks, 0);
  EXPECT_EQ(Upgrade(0, 2).GetCurrentLevel(), 0);

  // Pays for exactly three levels: 111 leaves 256, then 122 leaves 134, then 134 leaves nothing.
  user->SetCurrencyValue(111 + 122 + 134);
  parts.button->Press();
  EXPECT_EQ(ratingChecks, 1);
  EXPECT_FLOAT_EQ(parts.flash->GetColor().a, MarketItem::kFlashAlpha);
  EXPECT_EQ(Upgrade(0, 2).GetCurrentLevel(), 1);
  EXPECT_EQ(user->GetCurrency(), 122 + 134);
  StepSeconds(0.3f);
  EXPECT_EQ(parts.flash->GetColor().a, 0);

  // Held, the button repeats until the money runs out; every repeat asks again.
  row->buttonHold->PointerDown();
  // Two seconds are longer than the two remaining purchases take. The count stops at 3, so a held
  // button without money asks for no more ratings.
  StepSeconds(2);
  row->buttonHold->PointerUp();
  EXPECT_EQ(Upgrade(0, 2).GetCurrentLevel(), 3);
  EXPECT_EQ(user->GetCurrency(), 0);
  EXPECT_EQ(ratingChecks, 3);
  EXPECT_EQ(row->state, MachineUpgradeState::NotEnoughCurrency);
}

class OperatorStepTest : public MachineMarketTest {
 protected:
  void SetUp() override {
    MachineMarketTest::SetUp();
    // Comes after the base SetUp, which resets the tutorial and sets it to Finished.
    test_support::ResumeTutorialAt(Tutorial::TutorialStep::HireOperator);
    // The first row is floor 0's operator.
    std::vector<MachineParams> floor0 = MachineFloor(0);
    std::swap(floor0[0], floor0[1]);
    machines = {floor0};
  }
};

TEST_F(OperatorStepTest, OnlyTheFirstOperatorCanBeHiredAndTheStepPaysForIt) {
  Build();
  auto* tutorial = Tutorial::TutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  // Enough for a normal hire at 111, so the other rows stay closed because of the step and not for
  // lack of money.
  user->SetCurrencyValue(150);
  EXPECT_FALSE(operatorsTabButton->gameObject()->IsActiveSelf());
  tutorial->SetTutorialStepCount(MachineUpgradeItem::kTutorialTapCount);
  tutorial->OnTutorialStep.Raise(Tutorial::TutorialStep::HireOperator, MachineUpgradeItem::kTutorialTapCount);

  ASSERT_TRUE(machineTab->IsOnScreen());
  // The step adds the price of the hire, 111, and the purchase takes it back, so the player ends
  // with the same 150.
  EXPECT_EQ(user->GetCurrency(), 150 + 111);
  EXPECT_EQ(Parts(MachineRow(0)).price->GetText(), "FREE");
  EXPECT_TRUE(Parts(MachineRow(0)).button->GetInteractableSelf());
  for (size_t i = 1; i < machineTab->machineUpgradeButtons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Parts(MachineRow(i)).button->GetInteractableSelf());  // affordable, yet closed
    EXPECT_EQ(Parts(MachineRow(i)).animator->GetInteger("State"), 2);
  }

  Parts(MachineRow(0)).button->Press();
  EXPECT_EQ(Upgrade(0, 0).GetCurrentLevel(), 1);
  EXPECT_EQ(user->GetCurrency(), 150);
  EXPECT_EQ(tutorial->TutorialStepCount(), MachineUpgradeItem::kTutorialTapCount + 1);
  EXPECT_EQ(Parts(MachineRow(0)).header->GetText(), "Operator Speed");
}

}  // namespace
}  // namespace market_test
