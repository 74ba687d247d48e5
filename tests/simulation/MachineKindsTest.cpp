#include <algorithm>
#include <cmath>
#include <vector>

#include "simulation/MachineTestRig.h"
#include "common/EaseFunctionHelper.h"

using namespace MachineTests;
using namespace ZarvoGames;

namespace {

// What differs between the kinds over one tapped stroke.
struct KindCase {
  const char* name;
  Kind kind;
  int floor;      // where the factory has it
  float tapRate;  // t (or local units for the press) per second with MinusFactor 1
  AudioTypes start, stop;
};
class MachineKindTest : public MachineRig, public ::testing::WithParamInterface<KindCase> {
 protected:
  float Param(MachineMoving* m) {
    if (auto* h = dynamic_cast<MachineHammerMoving*>(m)) return h->t;
    if (auto* p = dynamic_cast<PipeMachine*>(m)) return p->t;
    return BodyY(m);
  }
};

TEST_P(MachineKindTest, TappedStrokeSpeedSoundsAndHaptic) {
  const KindCase c = GetParam();
  AddServices();
  readings.floor = c.floor;
  MachineMoving* m = Build(c.kind);
  ASSERT_GT(StepUntilGoingDown(m, true), 0);
  EXPECT_EQ(Playing(c.start), 0) << "no start sound without an operator";
  Step(10);

  m->MinusFactor = 2;
  m->TapOnMachine();
  const float before = Param(m);
  Step();
  EXPECT_NEAR(Param(m) - before, -c.tapRate * kStep / 2, 1e-4f);
  m->MinusFactor = 1;
  ASSERT_GT(StepUntilGoingDown(m, false), 0);
  EXPECT_EQ(Playing(c.stop), 1);
  EXPECT_EQ(haptics, 1);

  readings.operators[c.floor] = true;
  ASSERT_GT(StepUntilGoingDown(m, true), 0);
  EXPECT_EQ(Playing(c.start), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MachineKindTest,
    ::testing::Values(KindCase{"Press", Kind::Press, 0, 30, AudioTypes::MachineStart, AudioTypes::MachineStop},
                      KindCase{"Hammer", Kind::Hammer, 1, 7.8f, AudioTypes::Machine2Start, AudioTypes::Machine2Stop},
                      KindCase{"Pipe", Kind::Pipe, 2, 8.84f, AudioTypes::Machine3Start, AudioTypes::Machine3Stop}),
    [](const auto& info) { return std::string(info.param.name); });

// A product in the crushing area is caught while the machine strikes: set to go down (also
// waiting at the top), and in the step that lands it at the bottom, though that step already
// turns it upwards. A tap on a low machine lands it in that one step.
TEST_P(MachineKindTest, StrikesFromTheTopAndInTheStepThatLandsALowTap) {
  const KindCase c = GetParam();
  MachineMoving* m = Build(c.kind);
  ASSERT_GT(StepUntilGoingDown(m, true), 0);
  EXPECT_TRUE(m->IsStriking()) << "waiting at the top";
  m->TapOnMachine();
  ASSERT_GT(StepUntilGoingDown(m, false), 0);
  EXPECT_TRUE(m->IsStriking()) << "the landing step";
  Step();
  EXPECT_FALSE(m->IsStriking()) << "climbing";
  Step(4);
  m->TapOnMachine();
  Step();
  EXPECT_FALSE(m->IsGoingDown()) << "a tap just above the bottom lands in one step";
  EXPECT_TRUE(m->IsStriking());
  Step();
  EXPECT_FALSE(m->IsStriking());
}

// Each kind's start sound follows the operator of one fixed floor, wherever the machine stands:
// the press reads floor 0 (so the fourth floor's heavy press does too), the hammer floor 1,
// the pipe floor 2. A machine runs by itself with an operator on its own floor.
struct StartSoundCase {
  const char* name;
  Kind kind;
  int floor;
  std::vector<int> operators;
  AudioTypes start;
  bool plays;
};
class StartSoundTest : public MachineRig, public ::testing::WithParamInterface<StartSoundCase> {};

TEST_P(StartSoundTest, PlaysWhenTheKindsFloorHasAnOperator) {
  const StartSoundCase& c = GetParam();
  AddServices();
  readings.floor = c.floor;
  for (int f : c.operators) readings.operators[static_cast<size_t>(f)] = true;
  MachineMoving* m = Build(c.kind);
  ASSERT_GT(StepUntilGoingDown(m, true), 0);
  m->TapOnMachine();  // a stroke for the machines that wait at the top
  ASSERT_GT(StepUntilGoingDown(m, false), 0);
  ASSERT_GT(StepUntilGoingDown(m, true), 0);
  EXPECT_EQ(Playing(c.start) > 0, c.plays);
  const bool own = std::find(c.operators.begin(), c.operators.end(), c.floor) != c.operators.end();
  EXPECT_EQ(StepUntilGoingDown(m, false, 300) > 0, own) << "runs by itself";
}

INSTANTIATE_TEST_SUITE_P(
    Floors, StartSoundTest,
    ::testing::Values(StartSoundCase{"PressOwnOperator", Kind::Press, 0, {0}, AudioTypes::MachineStart, true},
                      StartSoundCase{"PressOtherFloors", Kind::Press, 0, {1, 2, 3}, AudioTypes::MachineStart, false},
                      StartSoundCase{"HammerOwnOperator", Kind::Hammer, 1, {1}, AudioTypes::Machine2Start, true},
                      StartSoundCase{"HammerFloor0Only", Kind::Hammer, 1, {0}, AudioTypes::Machine2Start, false},
                      StartSoundCase{"HammerElsewhere", Kind::Hammer, 3, {1}, AudioTypes::Machine2Start, true},
                      StartSoundCase{"PipeOwnOperator", Kind::Pipe, 2, {2}, AudioTypes::Machine3Start, true},
                      StartSoundCase{"PipeFloor1Only", Kind::Pipe, 2, {1}, AudioTypes::Machine3Start, false},
                      StartSoundCase{"PipeElsewhere", Kind::Pipe, 0, {2}, AudioTypes::Machine3Start, true},
                      StartSoundCase{"HeavyPressOwnOperator", Kind::Press, 3, {3}, AudioTypes::MachineStart, false},
                      StartSoundCase{"HeavyPressFloor0", Kind::Press, 3, {0}, AudioTypes::MachineStart, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MachineRig, HammerStartsRaisedAndATapSwingsLinearlyInAboutAnEighthOfASecond) {
  MachineHammerMoving* h = BuildHammer();
  Step();
  EXPECT_TRUE(h->IsGoingDown());
  EXPECT_FLOAT_EQ(h->t, 1);
  EXPECT_FLOAT_EQ(h->hammerRoot->GetLocalEulerAngles().z, -35);
  h->TapOnMachine();
  Step();
  EXPECT_NEAR(h->hammerRoot->GetLocalEulerAngles().z, 2 + (-37) * h->t, 1e-4f) << "linear while tapped";
  const int steps = 1 + StepUntilGoingDown(h, false);
  EXPECT_NEAR(steps * kStep, 1 / 7.8f, kStep);
  EXPECT_FLOAT_EQ(h->hammerRoot->GetLocalEulerAngles().z, 2) << "struck";
  Step(10);
  EXPECT_NEAR(h->hammerRoot->GetLocalEulerAngles().z, 2 - 37 * EaseFunctionHelper::EaseOutCubic(h->t), 1e-4f)
      << "the climb follows the cubic ease";
}

TEST_F(MachineRig, AutomaticStrokesFollowTheEaseAtTwiceTheClimbingSpeed) {
  readings.operators[0] = true;  // both machines stand on floor 0 here
  readings.speed = 1.5f;
  MachineHammerMoving* h = BuildHammer();
  Step();
  EXPECT_NEAR(h->t, 1 - 2 * 0.26f * 1.5f * kStep, 1e-5f);
  EXPECT_NEAR(h->hammerRoot->GetLocalEulerAngles().z, 2 - 37 * EaseFunctionHelper::EaseOutCubic(h->t), 1e-4f);

  PipeMachine* p = BuildPipe();
  Step();  // the pipe starts at the bottom, climbing
  EXPECT_FALSE(p->IsGoingDown());
  EXPECT_NEAR(p->t, 0.26f * 1.5f * kStep, 1e-5f);
  EXPECT_NEAR(BodyY(p), -3.4f + 3.2f * EaseFunctionHelper::EaseOutCirc(p->t), 1e-4f);
  StepUntilGoingDown(p, true);
  EXPECT_FLOAT_EQ(BodyY(p), p->maxPositionBody);
  const float t = p->t;
  Step();
  EXPECT_NEAR(p->t - t, -2 * 0.26f * 1.5f * kStep, 1e-5f);
}

TEST_F(MachineRig, HammerAndPipeScaleOnlyTheirBottomCrasher) {
  readings.size = 1.44f;
  MachineHammerMoving* h = BuildHammer();
  PipeMachine* p = BuildPipe();
  Step();
  EXPECT_NEAR(h->bottomCrasher->GetLocalScale().x, 1.2f, 1e-5f);
  EXPECT_NEAR(p->bottomCrasher->GetLocalScale().y, 1.2f, 1e-5f);
  EXPECT_FLOAT_EQ(h->minPositionBody, -4.5f);
  EXPECT_FLOAT_EQ(p->minPositionBody, -3.4f) << "the pipe's own bottom";
  EXPECT_EQ(h->GetMachineType(), MachineType::Hard);
}

}  // namespace
