// Colour over a 0..1 position, from colour keys and separate alpha keys (as artists set them).
// Blend interpolates between neighbouring keys; Fixed gives bands, each key's value holding over
// the stretch that ends at its time. Positions outside 0..1 are clamped. No keys read as white.
#pragma once
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
  Color color;  // its alpha is not used; alpha comes from the alpha keys
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

enum class GradientMode { Blend, Fixed };

class ColorGradient {
 public:
  ColorGradient() = default;
  ColorGradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                GradientMode mode = GradientMode::Blend);
  // Evenly spaced keys from the first colour at 0 to the last at 1, alpha from each colour.
  static ColorGradient FromColors(std::span<const Color> colors);
  static ColorGradient FromColors(std::initializer_list<Color> colors) {
    return FromColors(std::span<const Color>(colors.begin(), colors.size()));
  }

  // Keys are sorted by time and their times clamped to 0..1.
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& ColorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphas_; }
  GradientMode GetMode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }
  bool IsEmpty() const { return colors_.empty() && alphas_.empty(); }

  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
