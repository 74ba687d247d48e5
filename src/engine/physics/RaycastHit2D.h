// The first collider hit by a ray.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null when nothing was hit
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // of the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
