/*
 * Lays an open run of points out as separate two-sided Box2D edges, one for each neighbouring
 * pair, so three points give up to two fixtures.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

bool EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  if (points.size() < 2) {
    Log::Error("edge collider needs at least 2 points, got %zu", points.size());
    return false;
  }
  points_ = std::move(points);
  Rebuild();
  return true;
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius < 0 ? 0 : radius;
  Rebuild();
}

void EdgeCollider2D::BuildShapes(const Affine& toBody) {
  const Vec2 o = GetOffset();
  const float radius = b2_polygonRadius + edgeRadius_ * ScaleOf(toBody);
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const Vec2 a = toBody.Apply(points_[i] + o), b = toBody.Apply(points_[i + 1] + o);
    // Box2D cannot use an edge this short. The next segment still starts at its own point, so the
    // gap stays below the slop.
    if ((b - a).SqrLength() < b2_linearSlop * b2_linearSlop) continue;
    b2EdgeShape shape;
    shape.SetTwoSided({a.x, a.y}, {b.x, b.y});
    shape.m_radius = radius;
    AddShape(shape);
  }
}

}  // namespace engine
