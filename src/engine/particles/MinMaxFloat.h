// A particle setting that is either one value or a random value between two.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class MinMaxFloat {
 public:
  enum class Mode { Constant, RandomBetween };

  MinMaxFloat() = default;
  // Implicit, so settings read `startSize = 0.5f`.
  MinMaxFloat(float constant) : min_(constant), max_(constant) {}
  static MinMaxFloat Between(float a, float b) {
    MinMaxFloat m(a);
    m.max_ = b;
    m.mode_ = Mode::RandomBetween;
    return m;
  }

  // random01 is the caller's draw, so one generator serves every setting of a system.
  float Evaluate(float random01) const {
    return mode_ == Mode::Constant ? min_ : Mathf::LerpUnclamped(min_, max_, random01);
  }
  Mode GetMode() const { return mode_; }
  float Min() const { return min_; }
  float Max() const { return mode_ == Mode::Constant ? min_ : max_; }

 private:
  Mode mode_ = Mode::Constant;
  float min_ = 0;
  float max_ = 0;
};

}  // namespace engine
