// Reads an indexed triangle list as quads: two triangles in a row that share an edge make one
// quad. The renderer uses it to hand upright quads to SDL in the form its software path copies
// as a rectangle, and to tell those from turned ones, which must stay triangles.
#pragma once
#include "engine/render/Graphics.h"

namespace engine {

class GeometryQuads {
 public:
  // The four corners, in order around, of the quad that triangles a and b make (each three
  // indices); false unless they share exactly one edge.
  static bool Pair(const int* a, const int* b, int corners[4]);
  // True when the quad is an upright rectangle on screen whose texture runs along the screen's
  // axes (mirroring allowed, no turn) in one colour: SDL may copy it as a rectangle.
  static bool IsUpright(const Vertex* vertices, const int corners[4]);
};

}  // namespace engine
