/*
 * Drives a press step by step and checks its stroke: the wait at the top, the tapped or automatic
 * descent, the turn at the bottom and the climb back. Speed, size, operators and the active floor
 * come from the rig's readings, which a test may change between steps. Most expectations compare
 * the body's local height before and after a single step, so they measure speed directly. Later
 * tests cover what hangs on the stroke: sounds, haptics and the tutorial lock.
 */
#include <cmath>

#include "support/TutorialProgress.h"
#include "simulation/MachineTestRig.h"

using namespace MachineTests;
using namespace ZarvoGames;

namespace {

class PressTest : public MachineRig {
 protected:
  // The rig's own SetUp has to run first, because it resets the shared managers before a machine
  // is built. The tests then begin with a press waiting at the top.
  void SetUp() override {
    MachineRig::SetUp();
    press = BuildPress();
    Step();  // start; the first climb step reaches the top
    ASSERT_TRUE(press->IsGoingDown());
  }
  MachineMoving* press = nullptr;
};

TEST_F(PressTest, WholeTappedStrokeWithoutOperator) {
  const float top = BodyY(press);
  Step(50);
  EXPECT_FLOAT_EQ(BodyY(press), top) << "waits at the top";
  EXPECT_TRUE(press->IsGoingDown());
  EXPECT_FALSE(press->PressTap());

  press->TapOnMachine();
  Step();
  // A tapped descent runs at 30 units per second, which is 0.6 units in a step of 0.02 s. Head and
  // body move by the same amount.
  EXPECT_NEAR(BodyY(press), top - 30 * kStep, 1e-4f);
  EXPECT_NEAR(HeadY(press), -0.71f - 30 * kStep, 1e-4f);
  EXPECT_TRUE(press->PressTap());

  EXPECT_GT(StepUntilGoingDown(press, false), 0);
  EXPECT_FLOAT_EQ(BodyY(press), press->minPositionBody);
  // The head turns 0.01 inside its limits, here at the bottom and below at the top.
  EXPECT_FLOAT_EQ(HeadY(press), press->minPositionHead + 0.01f);
  EXPECT_FALSE(press->PressTap());

  Step();
  EXPECT_NEAR(BodyY(press), press->minPositionBody + kStep, 1e-4f) << "climbs at the machine speed";
  const int climb = StepUntilGoingDown(press, true);
  EXPECT_NEAR(climb, 75, 1) << "the head's 1.5 units of travel at 1 unit/s";
  EXPECT_FLOAT_EQ(HeadY(press), press->maxPositionHead - 0.01f);
  const float rest = BodyY(press);
  Step(50);
  EXPECT_FLOAT_EQ(BodyY(press), rest) << "stops again at the top";
}

TEST_F(PressTest, TapDuringTheClimbTurnsAtOnce) {
  // The tap sends the press down from the top, since the climb to be interrupted has to start at
  // the bottom.
  press->TapOnMachine();
  StepUntilGoingDown(press, false);
  Step(40);  // 0.8 units up
  const float y = BodyY(press);
  press->TapOnMachine();
  Step();
  EXPECT_TRUE(press->IsGoingDown());
  EXPECT_NEAR(BodyY(press), y - 30 * kStep, 1e-4f);
}

// The machine speed follows the MachineSpeed upgrade: power 100 + 10 per level, over 100.
struct SpeedCase {
  // The level appears just in the failure messages; the press gets its speed from the next field.
  int level;
  float speed;
  int minusFactor;
};
class PressSpeedTest : public MachineRig, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PressSpeedTest, OperatorClimbsAtTheSpeedAndDescendsAtTwiceItOverMinusFactor) {
  const SpeedCase c = GetParam();
  readings.speed = c.speed;
  readings.operators[0] = true;
  MachineMoving* press = BuildPress();
  Step();
  ASSERT_TRUE(press->IsGoingDown());
  press->MinusFactor = c.minusFactor;
  float y = BodyY(press);
  Step();
  // The automatic descent is twice the speed over MinusFactor: at level 20 that is 2 * 3.0 * 0.02
  // / 3 = 0.04 units a step.
  EXPECT_NEAR(BodyY(press) - y, -2 * c.speed * kStep / c.minusFactor, 1e-5f) << "level " << c.level;
  // Back to 1 before the stroke ends, so the climb below is measured with the plain machine speed.
  press->MinusFactor = 1;
  StepUntilGoingDown(press, false);
  y = BodyY(press);
  Step();
  EXPECT_NEAR(BodyY(press) - y, c.speed * kStep, 1e-5f) << "level " << c.level;
  EXPECT_GT(StepUntilGoingDown(press, true), 0);
  y = BodyY(press);
  Step();
  EXPECT_LT(BodyY(press), y) << "goes straight down again by itself";
}

INSTANTIATE_TEST_SUITE_P(Levels, PressSpeedTest,
                         ::testing::Values(SpeedCase{0, 1.0f, 1}, SpeedCase{5, 1.5f, 1}, SpeedCase{19, 2.9f, 2},
                                           SpeedCase{20, 3.0f, 3}));

// Caught products add their MinusFactor to the machine's own 1.
struct MinusCase {
  int minusFactor;
  float perSecond;  // tapped descent
};
class PressMinusFactorTest : public PressTest, public ::testing::WithParamInterface<MinusCase> {};

TEST_P(PressMinusFactorTest, TappedDescentIsDividedByMinusFactor) {
  const MinusCase c = GetParam();
  press->MinusFactor = c.minusFactor;
  press->TapOnMachine();
  const float y = BodyY(press);
  Step();
  // A divisor of 3 leaves 10 units per second, or 0.2 units in this step; a divisor of 4 leaves
  // 7.5, or 0.15.
  EXPECT_NEAR(BodyY(press) - y, -c.perSecond * kStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Products, PressMinusFactorTest,
                         ::testing::Values(MinusCase{1, 30}, MinusCase{1 + 2, 10},  // one product of factor 2
                                           MinusCase{1 + 1 + 2, 7.5f}));            // two: a quarter

// One tap carries the whole test: the factor is read anew in each step, so the same stroke goes
// from 0.15 units a step back to 0.6 once both products are taken off.
TEST_F(PressTest, TwoProductsSlowTheStrokeAndCrushingThemRestoresIt) {
  press->TapOnMachine();
  press->MinusFactor += 1;  // caught: factors 1 and 2
  press->MinusFactor += 2;
  EXPECT_EQ(press->MinusFactor, 4);
  float y = BodyY(press);
  Step();
  EXPECT_NEAR(BodyY(press) - y, -30 * kStep / 4, 1e-4f);
  press->MinusFactor -= 1;  // crushed
  press->MinusFactor -= 2;
  EXPECT_EQ(press->MinusFactor, 1);
  y = BodyY(press);
  Step();
  EXPECT_NEAR(BodyY(press) - y, -30 * kStep, 1e-4f);
}

TEST_F(PressTest, ADivisorOfZeroOrLessSlamsToTheBottomInOneStep) {
  for (int factor : {0, -1}) {
    press->MinusFactor = factor;
    press->TapOnMachine();
    Step();
    EXPECT_FLOAT_EQ(BodyY(press), press->minPositionBody) << factor;
    EXPECT_FALSE(press->IsGoingDown()) << factor;
    // Dividing by a factor of 0 must not leak into the head's position, where a NaN would spoil
    // later steps.
    EXPECT_FALSE(std::isnan(HeadY(press))) << factor;
    // With the divisor restored the press climbs to the top again, so the second factor also
    // starts from there.
    press->MinusFactor = 1;
    StepUntilGoingDown(press, true);
  }
}

TEST_F(PressTest, FrenzyRunsItWithoutOperatorUntilTheBoostEnds) {
  AddServices();
  // One step lets the services added to the running world start before the boost is used.
  Step();
  boosts->StartBoost(Bonus::BoosterType::ManagerFrenzy);
  const float y = BodyY(press);
  Step();
  EXPECT_NEAR(BodyY(press) - y, -2 * kStep, 1e-5f);
  boosts->EndBoost(Bonus::BoosterType::ManagerFrenzy);
  // The press is still set to go down when the boost ends, so this returns after one step. The
  // height taken next is where the stroke stopped, a little below the top.
  StepUntilGoingDown(press, true);
  const float rest = BodyY(press);
  Step(20);
  EXPECT_FLOAT_EQ(BodyY(press), rest);
}

TEST_F(PressTest, HeadOutOfItsGuideNeverReachesTheTopButTapsStillWork) {
  // Moves the crasher far above its place on the body, which keeps the climb from turning at the
  // top.
  press->topCrasher->SetLocalPosition({0, 10, 0});
  press->TapOnMachine();
  StepUntilGoingDown(press, false);
  // 300 steps are 6 s, four times the 75 steps of a normal climb, so -1 means that the turn did
  // not come.
  EXPECT_EQ(StepUntilGoingDown(press, true, 300), -1);
  press->TapOnMachine();
  Step();
  EXPECT_TRUE(press->IsGoingDown());
}

// Size = MachineSize power / 100: crashers scale by its root, a larger press stops higher.
struct SizeCase {
  float size, bottom;
};
class PressSizeTest : public MachineRig, public ::testing::WithParamInterface<SizeCase> {};

// In the cases listed, each 0.45 of size lifts the bottom by 0.5: 1.45 stops at -4.0 and 1.9 at
// -3.5. The crashers grow by the root, so 1.45 scales them by about 1.204.
TEST_P(PressSizeTest, SizeScalesBothCrashersAndRaisesTheBottom) {
  const SizeCase c = GetParam();
  readings.size = c.size;
  MachineMoving* press = BuildPress();
  Step();
  const float s = std::sqrt(c.size);
  EXPECT_NEAR(press->topCrasher->GetLocalScale().x, s, 1e-5f);
  EXPECT_NEAR(press->bottomCrasher->GetLocalScale().y, s, 1e-5f);
  EXPECT_NEAR(press->minPositionBody, c.bottom, 1e-5f);
  press->TapOnMachine();
  StepUntilGoingDown(press, false);
  EXPECT_NEAR(BodyY(press), c.bottom, 1e-5f);

  readings.size = 1;
  // The new size is read without rebuilding the press. Scale and bottom return to their values for
  // size 1, so they are worked out afresh and do not add up over upgrades.
  press->UpdateMachineSize();  // as after a size upgrade
  EXPECT_FLOAT_EQ(press->minPositionBody, -4.5f);
  EXPECT_FLOAT_EQ(press->topCrasher->GetLocalScale().z, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PressSizeTest,
                         ::testing::Values(SizeCase{1, -4.5f}, SizeCase{1.45f, -4.0f}, SizeCase{1.9f, -3.5f}));

// Stop sound and haptic on every bottom of the active floor; the start sound only with an operator.
TEST_F(PressTest, SoundsAndHapticFollowTheFloorAndTheOperator) {
  AddServices();
  // The floor is inactive for the first landing, so the single stop sound and haptic counted
  // further down belong to the second one.
  readings.activeFloor = false;
  press->TapOnMachine();
  StepUntilGoingDown(press, false);
  EXPECT_EQ(Playing(AudioTypes::MachineStop), 0);
  EXPECT_EQ(haptics, 0);

  readings.activeFloor = true;
  StepUntilGoingDown(press, true);
  EXPECT_EQ(Playing(AudioTypes::MachineStart), 0) << "no operator";
  press->TapOnMachine();
  StepUntilGoingDown(press, false);
  EXPECT_EQ(Playing(AudioTypes::MachineStop), 1);
  EXPECT_EQ(haptics, 1);

  // The operator arrives during the climb and still counts, because the start sound is decided
  // when the press turns at the top.
  readings.operators[0] = true;
  StepUntilGoingDown(press, true);
  EXPECT_EQ(Playing(AudioTypes::MachineStart), 1);
}

class PressTutorialTest : public MachineRig {
 protected:
  MachineMoving* Start(Tutorial::TutorialStep step, bool listens) {
    // The saved progress has to be in place before the manager is created, and the listening flag
    // before the first step, in which the press takes up its tutorial state.
    test_support::ResumeTutorialAt(step);
    tutorial = w.CreateGameObject("Tutorial")->AddComponent<Tutorial::TutorialManager>();
    MachineMoving* press = BuildPress();
    press->willListenTutorial = listens;
    Step();
    return press;
  }
  Tutorial::TutorialManager* tutorial = nullptr;
};

TEST_F(PressTutorialTest, LockedUntilTheCrushStepThenTheFirstTapCounts) {
  MachineMoving* press = Start(Tutorial::TutorialStep::CrushItem, true);
  ASSERT_TRUE(press->IsLockedBecauseOfTutorial());
  // Starting from 1 makes the single increment visible: the count stays 1 through the unlock and
  // becomes 2 with the first tap after it.
  tutorial->SetTutorialStepCount(1);
  press->TapOnMachine();
  Step();
  EXPECT_FALSE(press->PressTap()) << "taps do nothing while locked";

  tutorial->OnTutorialStep.Raise(Tutorial::TutorialStep::CrushItem, 1);
  EXPECT_FALSE(press->IsLockedBecauseOfTutorial());
  Step(5);
  EXPECT_EQ(tutorial->TutorialStepCount(), 1) << "waits for the first tap";
  press->TapOnMachine();
  Step();
  EXPECT_EQ(tutorial->TutorialStepCount(), 2);

  tutorial->OnTutorialEnd.Raise(Tutorial::TutorialStep::CrushItem);
  // The end event takes the press off both events, so no handler stays behind.
  EXPECT_EQ(tutorial->OnTutorialStep.Count(), 0);
  EXPECT_EQ(tutorial->OnTutorialEnd.Count(), 0);
}

TEST_F(PressTutorialTest, LockOnlyForListeningMachinesUpToTheCrushStep) {
  struct Case {
    Tutorial::TutorialStep step;
    bool listens, locked;
  };
  using S = Tutorial::TutorialStep;
  for (Case c : {Case{S::Welcome, true, true}, Case{S::UnlockItem, true, true}, Case{S::HireOperator, true, false},
                 Case{S::Finished, true, false}, Case{S::Welcome, false, false}}) {
    // The cases share one world, so each resets the manager's static state first and destroys its
    // press and manager at the end. Otherwise a later case would meet the earlier tutorial.
    Tutorial::TutorialManager::ResetForTests();
    MachineMoving* press = Start(c.step, c.listens);
    EXPECT_EQ(press->IsLockedBecauseOfTutorial(), c.locked) << static_cast<int>(c.step) << " " << c.listens;
    w.DestroyImmediate(press->gameObject());
    w.DestroyImmediate(tutorial->gameObject());
  }
}

}  // namespace
