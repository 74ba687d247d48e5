// An axis-aligned box in world space: what a renderer covers.
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  // half the size

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
  bool Contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  // Grows to take in the other box.
  void Encapsulate(const Bounds& o) {
    Vec3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
    lo = {std::min(lo.x, olo.x), std::min(lo.y, olo.y), std::min(lo.z, olo.z)};
    hi = {std::max(hi.x, ohi.x), std::max(hi.y, ohi.y), std::max(hi.z, ohi.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  // The box around a quad's four world corners.
  static Bounds FromCorners(const Vec2 (&corners)[4], float z) {
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {{(lo + hi) * 0.5f, z}, {(hi - lo) * 0.5f, 0}};
  }
};

}  // namespace engine
