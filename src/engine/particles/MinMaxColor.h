// A particle start colour: one colour, a random blend of two, or a random point of a gradient.
#pragma once
#include "engine/core/Math.h"
#include "engine/particles/ColorGradient.h"

namespace engine {

class MinMaxColor {
 public:
  enum class Mode { Constant, RandomBetweenColors, RandomFromGradient };

  MinMaxColor() = default;
  // Implicit, so settings read `startColor = Color{1, 0, 0}`.
  MinMaxColor(Color constant) : a_(constant), b_(constant) {}
  static MinMaxColor Between(Color a, Color b);
  static MinMaxColor FromGradient(ColorGradient gradient);

  // random01 is the caller's draw.
  Color Evaluate(float random01) const;
  Mode GetMode() const { return mode_; }
  Color GetColor() const { return a_; }
  const ColorGradient& GetGradient() const { return gradient_; }

 private:
  Mode mode_ = Mode::Constant;
  Color a_ = Color::White();
  Color b_ = Color::White();
  ColorGradient gradient_;
};

}  // namespace engine
