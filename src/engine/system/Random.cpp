#include "engine/system/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

Random& Random::Current() { return World::Current().Service<Random>(); }

void Random::SetSeed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  const uint64_t a = SplitMix64(x);
  const uint64_t b = SplitMix64(x);
  state_[0] = static_cast<uint32_t>(a);
  state_[1] = static_cast<uint32_t>(a >> 32);
  state_[2] = static_cast<uint32_t>(b);
  state_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero forever.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t Random::NextUInt() {
  const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Lemire's multiply-and-reject: unbiased, and usually a single draw.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
  if (static_cast<uint32_t>(m) < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (static_cast<uint32_t>(m) < threshold) m = static_cast<uint64_t>(NextUInt()) * span;
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::Range(float min, float maxInclusive) {
  // The product of two floats is exact in double, so the result is the same whether or not the
  // compiler fuses the multiply and add.
  const double v = static_cast<double>(min) + static_cast<double>(maxInclusive - min) * static_cast<double>(Value());
  const float r = static_cast<float>(v);
  return std::clamp(r, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kUnit); }

int64_t Random::NextSymmetric() { return 2 * static_cast<int64_t>(NextUInt() >> 8) - kUnit; }

void Random::NextInsideSphere(int64_t& x, int64_t& y, int64_t& z) {
  do {
    x = NextSymmetric();
    y = NextSymmetric();
    z = NextSymmetric();
  } while (x * x + y * y + z * z > kUnit * kUnit);
}

Vec2 Random::InsideUnitCircle() {
  int64_t x, y;
  do {
    x = NextSymmetric();
    y = NextSymmetric();
  } while (x * x + y * y > kUnit * kUnit);
  return {static_cast<float>(static_cast<double>(x) / kUnit), static_cast<float>(static_cast<double>(y) / kUnit)};
}

Vec3 Random::InsideUnitSphere() {
  int64_t x, y, z;
  NextInsideSphere(x, y, z);
  return {static_cast<float>(static_cast<double>(x) / kUnit), static_cast<float>(static_cast<double>(y) / kUnit),
          static_cast<float>(static_cast<double>(z) / kUnit)};
}

Vec3 Random::OnUnitSphere() {
  // Coordinates are odd, so the vector is never zero. The squared length is exact in double and
  // sqrt and division are correctly rounded, hence portable.
  int64_t x, y, z;
  NextInsideSphere(x, y, z);
  const double len = std::sqrt(static_cast<double>(x * x + y * y + z * z));
  return {static_cast<float>(x / len), static_cast<float>(y / len), static_cast<float>(z / len)};
}

}  // namespace engine
