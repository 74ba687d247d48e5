// A small seeded generator (PCG32) owned by each particle system, so that headless runs
// repeat exactly whatever else draws random numbers in the frame.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t seed = 1) { Seed(seed); }

  void Seed(uint64_t seed);
  uint32_t Next();
  // 0..1, both ends included.
  float Value();
  // a..b, both ends included.
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // min..max - 1; min when the range is empty.
  int RangeInt(int min, int maxExclusive);
  // A point on the unit circle.
  Vec2 OnUnitCircle();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine
