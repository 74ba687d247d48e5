/*
 * Cuts an outline into convex pieces when the points are set and turns the stored pieces into
 * Box2D shapes whenever BuildShapes runs. Decompose works on the raw points; the offset and the
 * mapping to the body are applied only in BuildShapes, so a new placement needs no new split.
 * SetPoints replaces the stored outline and pieces together, and only after the split succeeded.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: positive when the path turns left, 0 when the three
// lie on a line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex that merely
// touches a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Counter-clockwise points without repeats. Convex outlines become fans of up to 8
// points; concave ones are cut into triangles by ear clipping.
bool Decompose(const std::vector<Vec2>& points, std::vector<Vec2>& out, std::vector<int>& starts) {
  out.clear();
  starts.clear();
  std::vector<Vec2> p;
  for (Vec2 v : points)
    if (p.empty() || (v - p.back()).SqrLength() > 1e-12f) p.push_back(v);
  // An outline closed by repeating its first point loses that copy here.
  if (p.size() > 1 && (p.back() - p.front()).SqrLength() <= 1e-12f) p.pop_back();
  const int n = static_cast<int>(p.size());
  if (n < 3 || std::fabs(SignedArea(p)) < 1e-9f) return false;
  // The convexity, reflex and InTriangle tests below all read a positive Cross as a left turn, so
  // clockwise input is reversed first.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  bool convex = true;
  for (int i = 0; i < n && convex; ++i) convex = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) >= 0;
  if (convex) {
    // Neighbouring fans share p[0] and one rim point. With 10 points the first piece is p[0] and
    // p[1] to p[7], the second p[0] and p[7] to p[9].
    for (int i = 1; i < n - 1; i += b2_maxPolygonVertices - 2) {
      starts.push_back(static_cast<int>(out.size()));
      out.push_back(p[0]);
      for (int j = i; j <= std::min(i + b2_maxPolygonVertices - 2, n - 1); ++j) out.push_back(p[j]);
    }
    return true;
  }

  std::vector<int> left(n);
  for (int i = 0; i < n; ++i) left[i] = i;
  // Each pass removes one corner or gives up, so the loop ends. An L of 6 points becomes 4
  // triangles.
  while (left.size() > 3) {
    const int m = static_cast<int>(left.size());
    bool clipped = false;
    for (int i = 0; i < m && !clipped; ++i) {
      const Vec2 a = p[left[(i + m - 1) % m]], b = p[left[i]], c = p[left[(i + 1) % m]];
      const float turn = Cross(a, b, c);
      if (std::fabs(turn) < 1e-9f) {  // a straight corner adds nothing
        left.erase(left.begin() + i);
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        const int k = left[j];
        if (k == left[(i + m - 1) % m] || k == left[i] || k == left[(i + 1) % m]) continue;
        empty = !InTriangle(p[k], a, b, c);
      }
      if (!empty) continue;
      starts.push_back(static_cast<int>(out.size()));
      out.insert(out.end(), {a, b, c});
      left.erase(left.begin() + i);
      clipped = true;
    }
    if (!clipped) return false;  // crosses itself
  }
  // The last three points may lie on a line once the ears are gone; such a sliver is left out.
  if (std::fabs(Cross(p[left[0]], p[left[1]], p[left[2]])) >= 1e-9f) {
    starts.push_back(static_cast<int>(out.size()));
    out.insert(out.end(), {p[left[0]], p[left[1]], p[left[2]]});
  }
  return true;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D() { SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}); }

bool PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  std::vector<Vec2> pieces;
  std::vector<int> starts;
  if (!Decompose(points, pieces, starts)) {
    Log::Error("polygon collider: %zu points do not make a simple polygon", points.size());
    return false;
  }
  if (starts.size() > 1) Log::Debug("polygon collider: %zu points split into %zu pieces", points.size(), starts.size());
  // Keeps the list as given, with its winding and repeats; only the pieces are normalised.
  points_ = std::move(points);
  piecePoints_ = std::move(pieces);
  pieceStarts_ = std::move(starts);
  Rebuild();
  return true;
}

void PolygonCollider2D::BuildShapes(const Affine& toBody) {
  const Vec2 o = GetOffset();
  for (size_t i = 0; i < pieceStarts_.size(); ++i) {
    const int begin = pieceStarts_[i];
    // The last piece has no following start, so it runs to the end of the flat array.
    const int end = i + 1 < pieceStarts_.size() ? pieceStarts_[i + 1] : static_cast<int>(piecePoints_.size());
    Vec2 mapped[b2_maxPolygonVertices];
    b2Vec2 points[b2_maxPolygonVertices];
    const int n = end - begin;
    for (int j = 0; j < n; ++j) {
      // The offset is in the collider's own space, so it is added before the mapping to the body.
      mapped[j] = toBody.Apply(piecePoints_[begin + j] + o);
      points[j].Set(mapped[j].x, mapped[j].y);
    }
    if (!IsUsablePolygon(mapped, n)) continue;
    b2PolygonShape shape;
    shape.Set(points, n);
    AddShape(shape);
  }
}

}  // namespace engine
