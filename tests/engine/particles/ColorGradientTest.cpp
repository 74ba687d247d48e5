/*
 * Checks how gradients, start colours and particle curves give a value for a position t, at their
 * keys, between them and beyond the ends. The gradient cases form a table: GradientEvaluate runs
 * once for each GradientCase, building the ThreeKeys gradient in the case's mode and comparing
 * within a small tolerance. The later tests cover the other ways to build a colour or curve,
 * defaults included.
 */
#include <gtest/gtest.h>

#include "engine/particles/ColorGradient.h"
#include "engine/particles/MinMaxColor.h"
#include "engine/particles/ParticleCurve.h"

using namespace engine;

namespace {

void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Keys given out of order, alpha keyed apart from colour, the colour keys inside 0..1.
ColorGradient ThreeKeys(GradientMode mode) {
  // Once sorted, the colours are red at 0.2, green at 0.5 and blue at 0.8. Alpha has its own keys,
  // 1 at time 0 and 0 at time 1, so blending gives 1 - t. In Fixed mode the key at 1 rules the
  // whole stretch up to it, so alpha is 0 for any t above 0.
  return ColorGradient({{kBlue, 0.8f}, {kRed, 0.2f}, {kGreen, 0.5f}}, {{1, 0}, {0, 1}}, mode);
}

struct GradientCase {
  GradientMode mode;
  float t;
  Color want;
};

class GradientEvaluate : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluate, AtKeysBetweenAndOutside) {
  const GradientCase& c = GetParam();
  ExpectColor(ThreeKeys(c.mode).Evaluate(c.t), c.want);
}

// Colour and alpha are looked up apart: at 0.1 the colour is still pure red, being before its
// first key, while alpha has already fallen to 0.9. At 0.35, midway from 0.2 to 0.5, red and green
// are half each and alpha is 0.65.
INSTANTIATE_TEST_SUITE_P(
    Blend, GradientEvaluate,
    ::testing::Values(GradientCase{GradientMode::Blend, 0.2f, {1, 0, 0, 0.8f}},        // at a key
                      GradientCase{GradientMode::Blend, 0.5f, {0, 1, 0, 0.5f}},        // at a key
                      GradientCase{GradientMode::Blend, 0.35f, {0.5f, 0.5f, 0, 0.65f}},  // halfway between
                      GradientCase{GradientMode::Blend, 0.65f, {0, 0.5f, 0.5f, 0.35f}},
                      GradientCase{GradientMode::Blend, 0.1f, {1, 0, 0, 0.9f}},        // before the first key
                      GradientCase{GradientMode::Blend, 0.9f, {0, 0, 1, 0.1f}},        // after the last key
                      GradientCase{GradientMode::Blend, -3.0f, {1, 0, 0, 1}},          // clamped
                      GradientCase{GradientMode::Blend, 7.0f, {0, 0, 1, 0}}));

// Fixed: a key's colour holds over the stretch that ends at its time.
INSTANTIATE_TEST_SUITE_P(
    Fixed, GradientEvaluate,
    ::testing::Values(GradientCase{GradientMode::Fixed, 0.1f, {1, 0, 0, 0}},
                      GradientCase{GradientMode::Fixed, 0.2f, {1, 0, 0, 0}},
                      GradientCase{GradientMode::Fixed, 0.3f, {0, 1, 0, 0}},
                      GradientCase{GradientMode::Fixed, 0.5f, {0, 1, 0, 0}},
                      GradientCase{GradientMode::Fixed, 0.51f, {0, 0, 1, 0}},
                      GradientCase{GradientMode::Fixed, 1.0f, {0, 0, 1, 0}},
                      GradientCase{GradientMode::Fixed, 0.0f, {1, 0, 0, 1}}));

TEST(ColorGradientTest, FromColorsSpacesKeysEvenlyWithTheirAlpha) {
  // Three colours land at 0, 0.5 and 1, so 0.25 is midway between the first two and alpha is (1 +
  // 0.5) / 2 = 0.75.
  ColorGradient g = ColorGradient::FromColors({kRed, Color{0, 1, 0, 0.5f}, kBlue});
  ExpectColor(g.Evaluate(0), kRed);
  ExpectColor(g.Evaluate(0.5f), {0, 1, 0, 0.5f});
  ExpectColor(g.Evaluate(0.25f), {0.5f, 0.5f, 0, 0.75f});
  ExpectColor(g.Evaluate(1), kBlue);
  // One colour has no second key to blend with and holds for all t; a gradient without keys gives
  // white.
  ExpectColor(ColorGradient::FromColors({kGreen}).Evaluate(0.7f), kGreen);
  ExpectColor(ColorGradient().Evaluate(0.3f), Color::White());
}

TEST(ColorGradientTest, StartColourChoices) {
  MinMaxColor between = MinMaxColor::Between(kRed, kBlue);
  ExpectColor(between.Evaluate(0), kRed);
  // The argument is the share of the second colour: 0.25 keeps three quarters of red and takes one
  // quarter of blue. A plain colour ignores it.
  ExpectColor(between.Evaluate(0.25f), {0.75f, 0, 0.25f, 1});
  ExpectColor(between.Evaluate(1), kBlue);
  MinMaxColor fromGradient = MinMaxColor::FromGradient(ColorGradient::FromColors({kGreen, kBlue}));
  ExpectColor(fromGradient.Evaluate(0.5f), {0, 0.5f, 0.5f, 1});
  ExpectColor(MinMaxColor(kGreen).Evaluate(0.9f), kGreen);
}

TEST(ParticleCurveTest, PiecewiseLinearAndFlatBeyondTheEnds) {
  ParticleCurve c;
  c.AddKey(1.0f, 0.0f);
  c.AddKey(0.25f, 2.0f);  // out of order on purpose
  c.AddKey(0.5f, 1.0f);
  // AddKey takes time, then value, and sorts by time. So 0.375 is midway between 2 at 0.25 and 1
  // at 0.5, giving 1.5, and 0.75 is midway between 1 and 0, giving 0.5; before 0.25 the value
  // stays 2 and after 1 it stays 0.
  struct {
    float t, want;
  } cases[] = {{-1, 2}, {0, 2}, {0.25f, 2}, {0.375f, 1.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 0}, {3, 0}};
  for (auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.want, 1e-6f) << "t=" << k.t;
  EXPECT_FLOAT_EQ(ParticleCurve().Evaluate(0.4f), 1.0f);  // unset leaves what it scales alone
  EXPECT_FLOAT_EQ(ParticleCurve::Linear(1, 0).Evaluate(0.25f), 0.75f);
}

}  // namespace
