// The world's seeded random generator (world.Service<Random>(), or Random::Current()).
// xoshiro128** seeded through splitmix64: the same seed gives the same sequence on every
// platform and standard library, so seeded headless runs repeat exactly. The app seeds it
// from --seed; until then it uses kDefaultSeed.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class World;

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;

  explicit Random(uint64_t seed = kDefaultSeed) { SetSeed(seed); }
  explicit Random(World&) : Random(kDefaultSeed) {}

  // The current world's generator.
  static Random& Current();

  void SetSeed(uint64_t seed);
  uint64_t GetSeed() const { return seed_; }

  // 32 random bits.
  uint32_t NextUInt();
  // min <= result < maxExclusive, without modulo bias; min when the range is empty.
  int Range(int min, int maxExclusive);
  // min <= result <= maxInclusive (either order of the bounds).
  float Range(float min, float maxInclusive);
  // 0 <= result <= 1; both ends can occur.
  float Value();
  // A point inside or on the unit circle, uniform over its area.
  Vec2 InsideUnitCircle();
  // A point on the unit sphere, uniform over its surface.
  Vec3 OnUnitSphere();
  // A point inside or on the unit sphere, uniform over its volume.
  Vec3 InsideUnitSphere();

 private:
  // A symmetric odd integer in [-kUnit, kUnit]; kUnit stands for 1.0. Points are chosen with
  // exact integer tests so that no floating-point rounding can differ between platforms.
  static constexpr int64_t kUnit = (1 << 24) - 1;
  int64_t NextSymmetric();
  void NextInsideSphere(int64_t& x, int64_t& y, int64_t& z);

  uint32_t state_[4] = {};
  uint64_t seed_ = kDefaultSeed;
};

}  // namespace engine
