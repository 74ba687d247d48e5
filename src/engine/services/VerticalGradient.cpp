/*
 * Multiplies each vertex's colour by a blend of two colours, picked by its height in the rect.
 */
#include "engine/services/VerticalGradient.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void VerticalGradient::SetColors(Color bottom, Color top) {
  bottom_ = bottom;
  top_ = top;
  if (Graphic* g = gameObject()->GetComponent<Graphic>()) g->SetDirty();
}

void VerticalGradient::ModifyMesh(Vertex* vertices, int count, const Rect& rect) {
  for (int i = 0; i < count; ++i) {
    Vertex& v = vertices[i];
    // A vertex at y 25 in a rect from 0 to 100 gets 0.25; without height, the bottom colour.
    const float t = rect.h > 0 ? std::clamp((v.position.y - rect.y) / rect.h, 0.0f, 1.0f) : 0.0f;
    const Color c = Color::Lerp(bottom_, top_, t);
    v.color = {v.color.r * c.r, v.color.g * c.g, v.color.b * c.b, v.color.a * c.a};
  }
}

}  // namespace engine
