// The per-vertex hook of UI graphics: a component on the same object as an Image or a Label
// that implements this is called, while it is enabled, every time the element rebuilds its
// mesh (gradients tint the vertex colours here). Call Graphic::SetDirty() when the result
// would change.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  // Vertex positions are in the element's own space (canvas units, the pivot at the origin);
  // rect is the element's rect in that space.
  virtual void ModifyMesh(Vertex* vertices, int count, const Rect& rect) = 0;
  // True for effects on each character: a label then draws every glyph as a quad of its own
  // (four vertices in the order bottom left, bottom right, top right, top left) and hands
  // the modifier its glyphs' quads only, not its outline or shadow.
  virtual bool ColoursEachGlyph() const { return false; }
};

}  // namespace engine
