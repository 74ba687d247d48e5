/*
 * Checks a keyed curve that interpolates between neighbouring keys with cubic Hermite segments and
 * holds the first and last values outside them. The braced keys give time, value, incoming tangent
 * and outgoing tangent. Expected values are worked out from the Hermite formula.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/AnimationCurve.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, HitsKeysAndHoldsTheEndsOutside) {
  AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 20);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 20);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 15);
  EXPECT_FLOAT_EQ(c.Evaluate(2.5f), 17.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 10);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 20);
  // A curve without keys evaluates to zero.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4);
}

TEST(AnimationCurveTest, HermiteBetweenKeys) {
  // Flat tangents: the smoothstep 3s^2 - 2s^3.
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // Leaving the first key at slope 2: h10 * 2 + h01 = 0.125 * 2 + 0.5.
  AnimationCurve steep{{0, 0, 0, 2}, {1, 1, 0, 0}};
  EXPECT_FLOAT_EQ(steep.Evaluate(0.5f), 0.75f);
  // Three keys: each segment uses its own pair.
  AnimationCurve hill{{0, 0, 0, 0}, {1, 2, 0, 0}, {2, 0, 0, 0}};
  // Halfway down the second segment, from 2 to 0.
  EXPECT_FLOAT_EQ(hill.Evaluate(1.5f), 1);
  // The smoothstep at 0.25 is 0.15625, scaled by the rise of 2.
  EXPECT_FLOAT_EQ(hill.Evaluate(0.25f), 0.3125f);
}

TEST(AnimationCurveTest, KeysStayOrderedAndAnInfiniteTangentSteps) {
  AnimationCurve c;
  c.AddKey(2, 5);
  c.AddKey(0, 1);
  // The returned index is the sorted position, between times 0 and 2.
  EXPECT_EQ(c.AddKey(1, 3), 1);
  EXPECT_EQ(c.AddKey(1, 4), 1);  // same time: replaced
  ASSERT_EQ(c.Length(), 3);
  EXPECT_FLOAT_EQ(c[0].time, 0);
  EXPECT_FLOAT_EQ(c[1].value, 4);
  EXPECT_FLOAT_EQ(c[2].time, 2);

  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step{{0, 1, 0, inf}, {1, 3, 0, 0}};
  // The infinite outgoing tangent holds value 1 until the next key's time.
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 3);
}

TEST(AnimationCurveTest, NormalizedEvaluationSpansTheKeys) {
  AnimationCurve c = AnimationCurve::Linear(2, 0, 4, 10);
  EXPECT_FLOAT_EQ(c.EvaluateNormalized(0), 0);
  // 0.5 maps to time 2 + 0.5 * (4 - 2) = 3, halfway up.
  EXPECT_FLOAT_EQ(c.EvaluateNormalized(0.5f), 5);
  EXPECT_FLOAT_EQ(c.EvaluateNormalized(1), 10);
}

}  // namespace
