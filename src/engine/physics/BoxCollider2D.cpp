/*
 * Turns a size and an offset into one convex Box2D polygon in the body's space.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  Rebuild();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  edgeRadius_ = radius < 0 ? 0 : radius;
  Rebuild();
}

void BoxCollider2D::BuildShapes(const Affine& toBody) {
  const Vec2 h = size_ * 0.5f, o = GetOffset();
  const Vec2 corners[4] = {toBody.Apply(o + Vec2{-h.x, -h.y}), toBody.Apply(o + Vec2{h.x, -h.y}),
                           toBody.Apply(o + Vec2{h.x, h.y}), toBody.Apply(o + Vec2{-h.x, h.y})};
  // A box squashed flat has no area left to collide with.
  if (!IsUsablePolygon(corners, 4)) return;
  b2Vec2 points[4];
  for (int i = 0; i < 4; ++i) points[i].Set(corners[i].x, corners[i].y);
  b2PolygonShape shape;
  shape.Set(points, 4);
  // Box2D's own skin stays underneath the rounding, so an edge radius of 0 gives an ordinary
  // polygon.
  shape.m_radius = b2_polygonRadius + edgeRadius_ * ScaleOf(toBody);
  AddShape(shape);
}

}  // namespace engine
