// One look of a product tier: its sprite on the line, its splash colours and its remains.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/particles/ColorGradient.h"

class SpriteDetail {
 public:
  std::string Image;  // sprite names, resolved through engine::SpriteLibrary when shown
  engine::ColorGradient Gradient;
  std::string CrushedImage;

  // The gradient at r / 100 for a random r in 0..99, so 1.0 itself never comes up.
  engine::Color GetRandomColor() const;
};
