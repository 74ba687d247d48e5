/*
 * Holds a start colour in one of three modes, set by the factory functions, and turns a number
 * drawn by the caller into a colour.
 */
#include "engine/particles/MinMaxColor.h"

#include <utility>

namespace engine {

MinMaxColor MinMaxColor::Between(Color a, Color b) {
  MinMaxColor m(a);
  m.b_ = b;
  m.mode_ = Mode::RandomBetweenColors;
  return m;
}

MinMaxColor MinMaxColor::FromGradient(ColorGradient gradient) {
  MinMaxColor m;
  m.gradient_ = std::move(gradient);
  m.mode_ = Mode::RandomFromGradient;
  return m;
}

Color MinMaxColor::Evaluate(float random01) const {
  switch (mode_) {
    case Mode::Constant: return a_;
    case Mode::RandomBetweenColors: return Color::Lerp(a_, b_, Mathf::Clamp01(random01));
    case Mode::RandomFromGradient: return gradient_.Evaluate(random01);
  }
  // Reached only if mode_ holds none of the listed values.
  return a_;
}

}  // namespace engine
