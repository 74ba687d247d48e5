/*
 * Places one Box2D circle at the offset mapped to the body's space.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius < 0 ? 0 : radius;
  Rebuild();
}

void CircleCollider2D::BuildShapes(const Affine& toBody) {
  const float r = radius_ * ScaleOf(toBody);
  // A circle scaled below Box2D's slop adds no shape at all.
  if (r < b2_linearSlop) return;
  const Vec2 c = toBody.Apply(GetOffset());
  b2CircleShape shape;
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = r;
  AddShape(shape);
}

}  // namespace engine
