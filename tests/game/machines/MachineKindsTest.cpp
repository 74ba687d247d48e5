/*
 * Steps the press, hammer and pipe machines through tapped and automatic strokes and checks speed,
 * pose, sounds, haptics and the striking state. The parameterized tests take a KindCase and run
 * once for each kind, while the plain rig tests pin the formulas of the hammer and the pipe. Both
 * act on the rig's shared readings, such as operatorHired and speed, and use StepUntilGoingDown to
 * move from one turn of a stroke to the next, so the order of steps and checks matters.
 */
#include <cmath>

#include "MachineTestRig.h"
#include "common/EaseFunctionHelper.h"

using namespace MachineTests;
using namespace ZarvoGames;

namespace {

// What differs between the kinds over one tapped stroke.
struct KindCase {
  const char* name;
  Kind kind;
  float tapRate;  // t (or local units for the press) per second with MinusFactor 1
  AudioTypes start, stop;
};
class MachineKindTest : public MachineRig, public ::testing::WithParamInterface<KindCase> {
 protected:
  // Gives one number that falls during a down stroke for every kind: t for the hammer and the
  // pipe, the body's height for the press. This is why tapRate for the press is in local units.
  float Param(MachineMoving* m) {
    if (auto* h = dynamic_cast<MachineHammerMoving*>(m)) return h->t;
    if (auto* p = dynamic_cast<PipeMachine*>(m)) return p->t;
    return BodyY(m);
  }
};

TEST_P(MachineKindTest, TappedStrokeSpeedSoundsAndHaptic) {
  const KindCase c = GetParam();
  AddServices();
  MachineMoving* m = Build(c.kind);
  ASSERT_GT(StepUntilGoingDown(m, true), 0);
  EXPECT_EQ(Playing(c.start), 0) << "no start sound without an operator";
  Step(10);

  // A factor of 2 halves the tapped speed: the hammer's 7.8 per second becomes 3.9. The baseline
  // is read after the tap, so the difference covers exactly one step.
  m->MinusFactor = 2;
  m->TapOnMachine();
  const float before = Param(m);
  Step();
  EXPECT_NEAR(Param(m) - before, -c.tapRate * kStep / 2, 1e-4f);
  m->MinusFactor = 1;
  ASSERT_GT(StepUntilGoingDown(m, false), 0);
  EXPECT_EQ(Playing(c.stop), 1);
  EXPECT_EQ(haptics, 1);

  // Hired only now, because the check above needs the first arrival at the top to happen without
  // an operator.
  readings.operatorHired = true;
  ASSERT_GT(StepUntilGoingDown(m, true), 0);
  EXPECT_EQ(Playing(c.start), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MachineKindTest,
    ::testing::Values(KindCase{"Press", Kind::Press, 30, AudioTypes::MachineStart, AudioTypes::MachineStop},
                      KindCase{"Hammer", Kind::Hammer, 7.8f, AudioTypes::Machine2Start, AudioTypes::Machine2Stop},
                      KindCase{"Pipe", Kind::Pipe, 8.84f, AudioTypes::Machine3Start, AudioTypes::Machine3Stop}),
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
  // With the step before, this makes five climbing steps, still low enough for one tapped step to
  // reach the bottom. That step also turns the machine upwards, so IsGoingDown is already false
  // and only IsStriking shows the hit.
  Step(4);
  m->TapOnMachine();
  Step();
  EXPECT_FALSE(m->IsGoingDown()) << "a tap just above the bottom lands in one step";
  EXPECT_TRUE(m->IsStriking());
  Step();
  EXPECT_FALSE(m->IsStriking());
}

TEST_F(MachineRig, HammerStartsRaisedAndATapSwingsLinearlyInAboutAnEighthOfASecond) {
  MachineHammerMoving* h = BuildHammer();
  Step();
  EXPECT_TRUE(h->IsGoingDown());
  EXPECT_FLOAT_EQ(h->t, 1);
  EXPECT_FLOAT_EQ(h->hammerRoot->GetLocalEulerAngles().z, -35);
  h->TapOnMachine();
  Step();
  // The angle runs from 2 at t = 0 to -35 at t = 1; halfway, a linear swing gives 2 - 18.5 =
  // -16.5.
  EXPECT_NEAR(h->hammerRoot->GetLocalEulerAngles().z, 2 + (-37) * h->t, 1e-4f) << "linear while tapped";
  // The added 1 is the step already taken since the tap. A full swing lasts 1 / 7.8, about 0.128
  // s, and may be off by one step.
  const int steps = 1 + StepUntilGoingDown(h, false);
  EXPECT_NEAR(steps * kStep, 1 / 7.8f, kStep);
  EXPECT_FLOAT_EQ(h->hammerRoot->GetLocalEulerAngles().z, 2) << "struck";
  Step(10);
  EXPECT_NEAR(h->hammerRoot->GetLocalEulerAngles().z, 2 - 37 * EaseFunctionHelper::EaseOutCubic(h->t), 1e-4f)
      << "the climb follows the cubic ease";
}

TEST_F(MachineRig, AutomaticStrokesFollowTheEaseAtTwiceTheClimbingSpeed) {
  readings.operatorHired = true;
  readings.speed = 1.5f;
  MachineHammerMoving* h = BuildHammer();
  Step();
  // Climbing covers 0.26 * 1.5 = 0.39 of t per second and falling twice that, 0.78. The hammer
  // starts at t = 1, so its first step already falls.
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
  // The crasher's scale is the square root of the size: 1.44 gives 1.2. The bottom positions
  // checked below are fixed numbers for each kind.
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
