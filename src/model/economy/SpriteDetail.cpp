/*
 * Draws random colours from a look's gradient.
 */
#include "model/economy/SpriteDetail.h"

#include "engine/system/Random.h"

engine::Color SpriteDetail::GetRandomColor() const {
  int r = engine::Random::Current().Range(0, 100);
  // Integer division would always give 0 here.
  return Gradient.Evaluate(static_cast<float>(r) / 100.0f);
}
