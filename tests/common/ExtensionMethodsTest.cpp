/*
 * Pins down the shared helpers: random picks and shuffles, explosion force, colours and
 * transforms, interpolation, easing curves and a list wrapper. The random tests seed the world's
 * generator and replay the same seed in a second one, so they check the draws made as well as the
 * results. The other tests compare against values worked out by hand or written out as formulas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "common/EaseFunctionHelper.h"
#include "common/Helper.h"
#include "common/ReorderableList.h"
#include "common/ZarvoExtensionMethods.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/system/Random.h"

using namespace ZarvoGames;
using engine::Vec2;
using engine::Vec3;

namespace {

// SetUp, DrewNothing and the replaying generators must share this seed, or their sequences would
// not line up.
constexpr uint64_t kSeed = 1234;

// Whether the world's generator drew anything since it was seeded with kSeed.
bool DrewNothing() {
  // Two generators with one seed give the same next number only if neither has drawn before. The
  // check itself draws from the current generator, so it belongs at the end of a test and works
  // once per seeding.
  engine::Random fresh(kSeed);
  return engine::Random::Current().NextUInt() == fresh.NextUInt();
}

class RandomPickTest : public ::testing::Test {
 protected:
  // The world is a member and therefore exists before SetUp runs, so there is a current generator
  // to seed.
  void SetUp() override { engine::Random::Current().SetSeed(kSeed); }
  engine::World w;
};

// An empty list, or a filter that matches nothing, gives the value type's default (0 for int) or a
// null pointer. Shuffling fewer than two items has nothing to decide, so the generator must stay
// untouched.
TEST_F(RandomPickTest, EmptyAndSingleListsDrawNothing) {
  std::vector<int> empty;
  EXPECT_EQ(ZarvoExtensionMethods::GetRandom(empty), 0);
  EXPECT_EQ(ZarvoExtensionMethods::PickRandom(empty), nullptr);
  EXPECT_EQ(ZarvoExtensionMethods::GetRandom(std::vector<int>{1, 2, 3}, [](int v) { return v > 5; }), 0);
  ZarvoExtensionMethods::Shuffle(empty);
  std::vector<int> one{7};
  ZarvoExtensionMethods::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_TRUE(DrewNothing());
}

TEST_F(RandomPickTest, GetRandomDrawsOneIndexOverTheWholeList) {
  const std::vector<int> list{10, 20, 30, 40};
  // Replays the draws expected of GetRandom: one Range(0, 4) per pick, with the upper bound
  // exclusive, since index 4 would lie outside the list.
  engine::Random expected(kSeed);
  int seen[4] = {};
  for (int i = 0; i < 400; ++i) {
    int v = ZarvoExtensionMethods::GetRandom(list);
    EXPECT_EQ(v, list[expected.Range(0, 4)]);
    // Maps the values 10 to 40 onto the counters 0 to 3.
    ++seen[v / 10 - 1];
  }
  // 400 picks over four values average 100 each, so more than 60 leaves room for chance; the fixed
  // seed makes the counts repeatable.
  for (int n : seen) EXPECT_GT(n, 60);
  // The filtered pick draws among the matches only.
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(ZarvoExtensionMethods::GetRandom(list, [](int v) { return v >= 30; }) >= 30, true);
}

TEST_F(RandomPickTest, ShuffleIsFisherYatesFromTheEnd) {
  std::vector<int> list(6);
  std::iota(list.begin(), list.end(), 0);
  std::vector<int> expected = list;
  engine::Random replay(kSeed);
  // k is drawn from the n items still open before n drops, so an item can be swapped with itself.
  // The first round draws from 0 to 5 and swaps with slot 5; six items take five draws.
  for (int n = 6; n > 1;) {
    int k = replay.Range(0, n);
    --n;
    std::swap(expected[k], expected[n]);
  }
  ZarvoExtensionMethods::Shuffle(list);
  EXPECT_EQ(list, expected);
  // Sorting shows that the shuffle neither lost nor duplicated an item.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// The force falls off linearly, f = 1 - distance / radius, and points away from the centre. For a
// body at 1 with radius 2, f is 0.5, and 100 * 0.5 * 0.02 s on 1 kg gives a velocity of 1. At the
// centre there is no direction to push in, and from the radius outwards there is no force.
TEST(ExplosionForceTest, PushesAwayWeakerTowardsTheRadius) {
  struct Case {
    Vec2 body;
    Vec3 centre;
    float radius;
    Vec2 velocity;  // after one 0.02 s step of a 1 kg body, force 100
  };
  const Case cases[] = {
      {{1, 0}, {0, 0, 0}, 2, {1, 0}},              // f = 0.5: 100 * 0.5 * 0.02
      {{0, -1.5f}, {0, 0, 0}, 2, {0, -0.5f}},      // f = 0.25, straight down
      {{3, 4}, {0, 0, 0}, 10, {0.6f, 0.8f}},       // f = 0.5 along (0.6, 0.8)
      {{0, 0}, {0, 0, 0}, 2, {0, 0}},              // at the centre
      {{2, 0}, {0, 0, 0}, 2, {0, 0}},              // at the radius
      {{5, 0}, {0, 0, 0}, 2, {0, 0}},              // beyond
      {{1, 0}, {0, 0, 2}, 2, {0, 0}},              // the depth counts: sqrt(5) > 2
      {{1, 0}, {0, 0, 0}, 0, {0, 0}},              // no radius: nothing, and no NaN
  };
  for (const Case& c : cases) {
    // Each case gets its own world, so bodies from earlier cases cannot interfere.
    engine::World w;
    engine::GameObject* go = w.CreateGameObject("product");
    go->transform()->SetPosition({c.body.x, c.body.y, 0});
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    // Without gravity and with a mass of 1, the velocity after the step comes from the explosion
    // force alone.
    rb->SetGravityScale(0);
    rb->SetMass(1);
    ZarvoExtensionMethods::AddExplosionForce(*rb, 100, c.centre, c.radius);
    w.Frame(0.02f);
    EXPECT_NEAR(rb->GetVelocity().x, c.velocity.x, 1e-4f) << c.body.x << "," << c.body.y << " r " << c.radius;
    EXPECT_NEAR(rb->GetVelocity().y, c.velocity.y, 1e-4f) << c.body.x << "," << c.body.y << " r " << c.radius;
  }
}

TEST(ColorAndTransformTest, ToColorReadsBytesHighToLowAndSetKeepsTheOtherAxes) {
  // The bytes are read as red, green, blue, alpha: FF, 80, 00, FF gives 1, 128/255, 0, 1. The next
  // line passes a signed integer, with 80 in the alpha byte.
  EXPECT_EQ(ZarvoExtensionMethods::ToColor(0xFF8000FFu), (engine::Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(ZarvoExtensionMethods::ToColor(static_cast<int32_t>(0x00FF0080)), (engine::Color{0, 1, 0, 128 / 255.0f}));
  EXPECT_EQ(ZarvoExtensionMethods::ChangeAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));

  engine::World w;
  engine::GameObject* parent = w.CreateGameObject("parent");
  // The offset parent tells world from local coordinates: if SetX wrote the local x, the child
  // would end at 15 instead of 5.
  parent->transform()->SetPosition({10, 0, 0});
  engine::GameObject* child = w.CreateGameObject("child", parent->transform());
  child->transform()->SetPosition({1, 2, 3});
  ZarvoExtensionMethods::SetX(*child->transform(), 5);
  ZarvoExtensionMethods::SetY(*child->transform(), 6);
  ZarvoExtensionMethods::SetZ(*child->transform(), 7);
  EXPECT_EQ(child->transform()->GetPosition(), (Vec3{5, 6, 7}));  // world coordinates
}

TEST(HelperTest, LerpClampsAndCountsDown) {
  // 100 + 100 * 0.25 = 125. A factor of 2 or -1 is clamped to the nearer end, and the ends may be
  // given in descending order.
  EXPECT_DOUBLE_EQ(Helper::Lerp(100, 200, 0.25f), 125);
  EXPECT_DOUBLE_EQ(Helper::Lerp(100, 200, 2), 200);
  EXPECT_DOUBLE_EQ(Helper::Lerp(100, 200, -1), 100);
  EXPECT_DOUBLE_EQ(Helper::Lerp(200, 100, 0.5f), 150);
  // The test is height / width > 2: 1920 / 1080 is about 1.78, while 2436 / 1125 is about 2.17. A
  // width of 0 must answer false.
  EXPECT_FALSE(Helper::IsIPhoneX(1080, 1920));
  EXPECT_FALSE(Helper::IsIPhoneX(1000, 2000));  // exactly 2 is not tall
  EXPECT_TRUE(Helper::IsIPhoneX(1125, 2436));
  EXPECT_FALSE(Helper::IsIPhoneX(0, 100));
}

TEST(EaseFunctionHelperTest, CurvesOfTheAnimations) {
  struct Case {
    float (*fn)(float, float, float);
    float value, expected;
  };
  // The curves run from 10 to 20, so an expected value is 10 + 10 * curve(t). EaseInQuart at 0.5
  // gives 0.5^4 = 0.0625, hence 10.625. EaseInBack at 0.5 gives about -0.088, hence 9.12: the back
  // curves may leave the range, so results must not be clamped to it.
  const Case cases[] = {
      {EaseFunctionHelper::Linear, 1.5f, 20},  // clamped
      {EaseFunctionHelper::EaseInSine, 0.5f, 10 + 10 * (1 - std::cos(engine::kPi / 4))},
      {EaseFunctionHelper::EaseOutSine, 0.5f, 10 + 10 * std::sin(engine::kPi / 4)},
      {EaseFunctionHelper::EaseInOutSine, 0.25f, 10 + 10 * (1 - std::cos(engine::kPi / 4)) / 2},
      {EaseFunctionHelper::EaseInQuart, 0.5f, 10 + 10 * 0.0625f},
      {EaseFunctionHelper::EaseOutCubic, 0.5f, 10 + 10 * 0.875f},
      {EaseFunctionHelper::EaseOutCirc, 0.5f, 10 + 10 * std::sqrt(0.75f)},
      {EaseFunctionHelper::EaseInBack, 0.5f, 10 + 10 * 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {EaseFunctionHelper::EaseOutBack, 0.5f, 10 + 10 * (0.25f * (2.70158f * -0.5f + 1.70158f) + 1)},
      {EaseFunctionHelper::EaseInOutBack, 0.25f, 10 + 10 * 0.25f * (3.5949095f * 0.5f - 2.5949095f) / 2},
      {EaseFunctionHelper::EaseInOutBack, 0.75f, 10 + 10 * (0.25f * (3.5949095f * -0.5f + 2.5949095f) + 2) / 2},
      {EaseFunctionHelper::EaseOutBounce, 1, 20},
      {EaseFunctionHelper::EaseInElastic, 0, 10},
      {EaseFunctionHelper::EaseOutElastic, 1, 20},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.fn(10, 20, c.value), c.expected, 1e-5f) << c.value;
  // The overload with one argument runs from 0 to 1; 0.09 is (0.7 - 1) squared.
  EXPECT_NEAR(EaseFunctionHelper::EaseOutBack(0.7f), 1.0f + 0.09f * (2.70158f * -0.3f + 1.70158f), 1e-5f);
  // A punch has to begin and end at rest, whatever its amplitude.
  EXPECT_EQ(EaseFunctionHelper::Punch(3, 0), 0);
  EXPECT_EQ(EaseFunctionHelper::Punch(3, 1), 0);
  Vec3 v = EaseFunctionHelper::EaseOutSine(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 1);
  EXPECT_NEAR(v.y, 4, 1e-5f);
  // Slerp blends length and direction separately: halfway between lengths 1 and 2 is 1.5, and
  // halfway between the x and y axes is 45 degrees, so both components are 1.5 * sqrt(0.5), about
  // 1.06.
  Vec3 s = EaseFunctionHelper::Slerp({1, 0, 0}, {0, 2, 0}, 0.5f);
  EXPECT_NEAR(s.x, 1.5f * std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(s.y, 1.5f * std::sqrt(0.5f), 1e-5f);
}

TEST(ReorderableListTest, ForwardsToItsList) {
  ReorderableList<int> list;
  list.Add(3);
  list.Add(4);
  list.Add(3);
  // Leaves 4, 3, since only the first match goes; the assignment to index 1 below then makes it 4,
  // 5, which sums to 9.
  EXPECT_TRUE(list.Remove(3));  // the first one
  EXPECT_FALSE(list.Remove(9));
  list[1] = 5;
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.List, (std::vector<int>{4, 5}));
  int sum = 0;
  for (int v : list) sum += v;
  EXPECT_EQ(sum, 9);
}

}  // namespace
