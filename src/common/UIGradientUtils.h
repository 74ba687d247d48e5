// The maths the gradient components share: where a vertex sits along a gradient that crosses
// a rect at an angle, and colour blends across a quad.
#pragma once
#include "engine/core/Math.h"

namespace ZarvoGames {

class UIGradientUtils {
 public:
  // Maps a point of a rect to (across, along) the gradient; "along" runs 0 at the start side
  // to 1 at the end side.
  struct Matrix2x3 {
    float m00 = 1, m01 = 0, m02 = 0, m10 = 0, m11 = 1, m12 = 0;
    engine::Vec2 operator*(engine::Vec2 v) const {
      return {m00 * v.x - m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
    }
  };

  // The unit-square corners of a label's quad in its vertex order: bottom left, bottom right,
  // top right, top left.
  static constexpr engine::Vec2 VerticePositions[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

  static Matrix2x3 LocalPositionMatrix(const engine::Rect& rect, engine::Vec2 dir);
  // Degrees to a unit direction; 0 runs bottom to top, 90 left to right.
  static engine::Vec2 RotationDir(float angle);
  // Keeps the gradient's angle true on a rect that is not square.
  static engine::Vec2 CompensateAspectRatio(const engine::Rect& rect, engine::Vec2 dir);
  static float InverseLerp(float a, float b, float v);
  // Unclamped: a1 -> a2 and b1 -> b2 by t.x, then between those by t.y.
  static engine::Color Bilerp(engine::Color a1, engine::Color a2, engine::Color b1, engine::Color b2, engine::Vec2 t);
  static engine::Color LerpClamped(engine::Color a, engine::Color b, float t);
  // Gradients skip a rect without area rather than divide by zero.
  static bool HasArea(const engine::Rect& rect) { return rect.w > 0 && rect.h > 0; }
};

}  // namespace ZarvoGames
