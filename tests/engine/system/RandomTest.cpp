/*
 * Checks a seeded random generator: exact outputs for given seeds, then the bounds and rough
 * distribution of the values derived from them, and finally its role as a service of a World. The
 * statistical tests use fixed seeds, so their counts and means repeat from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/World.h"
#include "engine/system/Random.h"

using namespace engine;

namespace {

// First outputs of splitmix64-seeded xoshiro128**, from an independent implementation: a
// change here breaks every recorded seeded run.
TEST(RandomTest, SequenceMatchesTheReferenceGenerator) {
  struct Case {
    uint64_t seed;
    uint32_t first[4];
  };
  const Case cases[] = {
      {0, {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405}},
      {42, {0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6}},
      {Random::kDefaultSeed, {0x99ec51b4, 0x24c560ff, 0xcb52c10f, 0xc0d6a6b3}},
  };
  for (const Case& c : cases) {
    Random r(c.seed);
    for (uint32_t expected : c.first) EXPECT_EQ(r.NextUInt(), expected) << "seed " << c.seed;
  }
  // A generator made without a seed must continue as the kDefaultSeed row does.
  Random byDefault;
  EXPECT_EQ(byDefault.NextUInt(), 0x99ec51b4u);
}

TEST(RandomTest, SetSeedRestartsTheSequence) {
  Random a(7), b(8);
  float first[16];
  for (float& f : first) f = a.Range(0.0f, 10.0f);
  bool differs = false;
  // Once a difference is found, b draws no more. How far it got does not matter, since SetSeed
  // starts the sequence again.
  for (float f : first) differs = differs || b.Range(0.0f, 10.0f) != f;
  EXPECT_TRUE(differs);
  b.SetSeed(7);
  EXPECT_EQ(b.GetSeed(), 7u);
  for (float f : first) EXPECT_EQ(b.Range(0.0f, 10.0f), f);
}

TEST(RandomTest, IntRangeExcludesTheMaximumAndIsUniform) {
  Random r(1);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) {
    const int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++counts[v];
  }
  // The standard deviation of each count is about 82, so 400 leaves almost five of them.
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
  for (int i = 0; i < 1000; ++i) {
    const int v = r.Range(-3, -1);
    ASSERT_TRUE(v == -3 || v == -2) << v;
    // The width of this range, 2^32 - 1, does not fit an int.
    const int w = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(w, INT_MAX);
  }
  EXPECT_EQ(r.Range(5, 5), 5);  // empty ranges give the minimum
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeIsInclusiveInEitherOrder) {
  Random r(2);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  double sum = 0;
  // Each starts at the opposite end, so the first value replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
    const float a = r.Range(-1.0f, 3.0f);
    ASSERT_GE(a, -1.0f);
    ASSERT_LE(a, 3.0f);
    const float b = r.Range(3.0f, -1.0f);
    ASSERT_GE(b, -1.0f);
    ASSERT_LE(b, 3.0f);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, CircleAndSpherePoints) {
  Random r(3);
  int outer = 0;
  Vec3 mean;
  for (int i = 0; i < 5000; ++i) {
    const Vec2 c = r.InsideUnitCircle();
    ASSERT_LE(c.Length(), 1.0f + 1e-6f);
    // 1 - 0.5 * 0.5 = 0.75; picking the radius uniformly would give only about half.
    outer += c.Length() > 0.5f;  // three quarters of the area lies outside radius 0.5
    const Vec3 s = r.InsideUnitSphere();
    ASSERT_LE(s.Length(), 1.0f + 1e-6f);
    const Vec3 on = r.OnUnitSphere();
    ASSERT_NEAR(on.Length(), 1.0f, 1e-6f);
    mean += on;
  }
  EXPECT_NEAR(outer / 5000.0, 0.75, 0.03);
  // Evenly spread directions cancel out, so their mean lies near the centre.
  EXPECT_LT((mean / 5000.0f).Length(), 0.05f);
}

TEST(RandomTest, OnePerWorldSeededOnItsOwn) {
  World a;
  a.Service<Random>().SetSeed(11);
  // Drawn before b exists, because Current follows the newer World from then on.
  const uint32_t fromA = Random::Current().NextUInt();
  World b;
  EXPECT_EQ(Random::Current().GetSeed(), Random::kDefaultSeed);
  EXPECT_EQ(fromA, Random(11).NextUInt());
}

}  // namespace
