/*
 * Implements a seeded generator with 64 bits of state; the other draws are all derived from Next,
 * so each one advances the same sequence.
 */
#include "engine/particles/ParticleRandom.h"

namespace engine {

void ParticleRandom::Seed(uint64_t seed) {
  state_ = 0;
  // The low bit is forced on because the generator needs an odd increment.
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

uint32_t ParticleRandom::Next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask keeps the left shift below 32 when rot is 0, where a shift by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float ParticleRandom::Value() {
  // 24 bits keep every value exactly representable, so 1 is reachable and never exceeded.
  return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

int ParticleRandom::RangeInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint32_t span = static_cast<uint32_t>(maxExclusive - min);
  return min + static_cast<int>(Next() % span);
}

Vec2 ParticleRandom::OnUnitCircle() {
  float a = Range(0, 2 * kPi);
  return {std::cos(a), std::sin(a)};
}

}  // namespace engine
