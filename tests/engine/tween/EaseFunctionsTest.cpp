#include <gtest/gtest.h>

#include "engine/tween/EaseFunctions.h"

using namespace engine;

namespace {

struct EaseCase {
  Ease ease;
  float quarter;  // value at t = 0.25
  float half;     // value at t = 0.5
};

// Worked out by hand from the textbook formulas (back overshoot 1.70158, elastic period 0.3,
// in-out elastic period 0.45).
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.076120f, 0.292893f},      // 1 - cos(pi/8), 1 - cos(pi/4)
    {Ease::OutSine, 0.382683f, 0.707107f},     // sin(pi/8), sin(pi/4)
    {Ease::InOutSine, 0.146447f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f},
    {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InExpo, 0.0055243f, 0.03125f},     // 2^-7.5, 2^-5
    {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.0317542f, 0.1339746f},   // 1 - sqrt(15/16), 1 - sqrt(3/4)
    {Ease::OutCirc, 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, 0.0669873f, 0.5f},
    {Ease::InElastic, -0.0055243f, -0.015625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InOutElastic, 0.0119693f, 0.5f},
    {Ease::InBack, -0.0641366f, -0.0876975f},  // t^2 (2.70158 t - 1.70158)
    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, -0.0996818f, 0.5f},
    {Ease::InBounce, 0.02734375f, 0.234375f},
    {Ease::OutBounce, 0.47265625f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
    // One flash: up to the end value by the middle, back to the start by the end.
    {Ease::Flash, 0.5f, 1.0f},
    {Ease::InFlash, 0.25f, 1.0f},
    {Ease::OutFlash, 0.75f, 1.0f},
    {Ease::InOutFlash, 0.5f, 1.0f},
};

bool IsFlash(Ease e) { return e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash; }

TEST(EaseFunctionsTest, ValuesAtQuarterAndHalf) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
  }
}

TEST(EaseFunctionsTest, EveryEaseStartsAtZeroAndEndsAtOneExceptFlashesWhichReturn) {
  for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_NEAR(EaseFunctions::Evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(EaseFunctions::Evaluate(e, 1), IsFlash(e) ? 0 : 1, 1e-6f);
    // Progress outside 0..1 is clamped.
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(e, -0.5f), EaseFunctions::Evaluate(e, 0));
    EXPECT_FLOAT_EQ(EaseFunctions::Evaluate(e, 1.5f), EaseFunctions::Evaluate(e, 1));
  }
}

TEST(EaseFunctionsTest, FlashCountAndDecay) {
  // Two flashes: peaks at 0.25 and 0.75, back at the start in between.
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.25f, 2, 0), 1, 1e-6f);
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.5f, 2, 0), 0, 1e-6f);
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.75f, 2, 0), 1, 1e-6f);
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.125f, 2, 0), 0.5f, 1e-6f);
  // A positive period weakens the later flashes, a negative one the earlier ones.
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.25f, 2, 1), 0.75f, 1e-6f);
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.75f, 2, 1), 0.25f, 1e-6f);
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.25f, 2, -1), 0.25f, 1e-6f);
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::Flash, 0.75f, 2, -1), 0.75f, 1e-6f);
}

TEST(EaseFunctionsTest, BackOvershootIsAParameter) {
  // With overshoot 0 the back eases become plain cubics.
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InBack, 0.5f, 0, 0), 0.125f, 1e-6f);
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::OutBack, 0.5f, 0, 0), 0.875f, 1e-6f);
  EXPECT_NEAR(EaseFunctions::Evaluate(Ease::InBack, 0.5f, EaseFunctions::kDefaultOvershoot, 0),
              EaseFunctions::Evaluate(Ease::InBack, 0.5f), 1e-7f);
}

}  // namespace
