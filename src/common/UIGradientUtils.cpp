/*
 * Builds the matrix that places a point along a rotated gradient, and blends colours by the
 * result. LocalPositionMatrix needs a rect with area, since it divides by width and height.
 */
#include "common/UIGradientUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ZarvoGames {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// With u and v running 0 to 1 across the rect, "along" is sinA * (u - 0.5) + cosA * (v - 0.5) +
// 0.5. The centre thus stays at 0.5, while at 45 degrees the top right corner reaches 1.21, beyond
// the end colour unless the blend clamps.
UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(const Rect& rect, Vec2 dir) {
  const float cosA = dir.x, sinA = dir.y;
  const float w = rect.w, h = rect.h;
  const float ax = rect.x / w + 0.5f;
  const float ay = rect.y / h + 0.5f;
  Matrix2x3 m;
  m.m00 = cosA / w;
  m.m01 = sinA / h;
  m.m02 = -(ax * cosA - ay * sinA - 0.5f);
  m.m10 = sinA / w;
  m.m11 = cosA / h;
  m.m12 = -(ax * sinA + ay * cosA - 0.5f);
  return m;
}

Vec2 UIGradientUtils::RotationDir(float angle) {
  const float a = angle * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(a), std::sin(a)};
}

Vec2 UIGradientUtils::CompensateAspectRatio(const Rect& rect, Vec2 dir) {
  if (!HasArea(rect)) return dir;
  dir.x *= rect.h / rect.w;
  return dir.Normalized();
}

float UIGradientUtils::InverseLerp(float a, float b, float v) { return a == b ? 0.0f : (v - a) / (b - a); }

Color UIGradientUtils::Bilerp(Color a1, Color a2, Color b1, Color b2, Vec2 t) {
  return Color::Lerp(Color::Lerp(a1, a2, t.x), Color::Lerp(b1, b2, t.x), t.y);
}

Color UIGradientUtils::LerpClamped(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

}  // namespace ZarvoGames
