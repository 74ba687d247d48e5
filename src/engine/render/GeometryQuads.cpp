#include "engine/render/GeometryQuads.h"

namespace engine {

bool GeometryQuads::Pair(const int* a, const int* b, int corners[4]) {
  int shared[2], sharedCount = 0, onlyA = -1;
  for (int i = 0; i < 3; ++i) {
    const bool inB = a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
    if (!inB) {
      onlyA = a[i];
    } else if (sharedCount < 2) {
      shared[sharedCount++] = a[i];
    } else {
      return false;  // the same triangle twice
    }
  }
  if (sharedCount != 2 || onlyA < 0) return false;
  int onlyB = -1;
  for (int i = 0; i < 3; ++i)
    if (b[i] != shared[0] && b[i] != shared[1]) onlyB = b[i];
  if (onlyB < 0 || onlyB == onlyA) return false;
  corners[0] = shared[0];
  corners[1] = onlyA;
  corners[2] = shared[1];
  corners[3] = onlyB;
  return true;
}

bool GeometryQuads::IsUpright(const Vertex* v, const int c[4]) {
  const Color& col = v[c[0]].color;
  for (int i = 1; i < 4; ++i) {
    const Color& o = v[c[i]].color;
    if (o.r != col.r || o.g != col.g || o.b != col.b || o.a != col.a) return false;
  }
  // Around the quad the edges must alternate between flat and upright, and along a flat edge
  // only u may change, along an upright one only v: then no turn hides in the texture.
  for (int start = 0; start < 2; ++start) {
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) {
      const Vertex& p = v[c[i]];
      const Vertex& q = v[c[(i + 1) % 4]];
      const bool flat = (i + start) % 2 == 0;
      ok = flat ? p.position.y == q.position.y && p.uv.y == q.uv.y && p.position.x != q.position.x
                : p.position.x == q.position.x && p.uv.x == q.uv.x && p.position.y != q.position.y;
    }
    if (ok) return true;
  }
  return false;
}

}  // namespace engine
