// Base of the UI elements that draw (Image, Label): colour, touch target flag, a cached mesh
// in the rect's own space rebuilt only when something changed, and the mesh modifier hook.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

class MeshModifier;
class RectTransform;

// What a canvas hands its elements when drawing.
struct UiDrawContext {
  Graphics* graphics = nullptr;
  Affine worldToPixels;  // Transform world space -> output pixels, origin top left
  float scale = 1;       // output pixels per canvas unit
};

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color c);
  void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
  // A second colour multiplied in at draw time, for state colours that must not overwrite
  // the element's own colour (button presses).
  Color GetTint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  bool IsRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Asks for a mesh rebuild before the next draw.
  void SetDirty() { dirty_ = true; }

  RectTransform* GetRectTransform() const;
  // Whether a point in Transform world space lies on this element.
  virtual bool HitTest(Vec2 world) const;
  // Draws with the canvas groups' alpha multiplied in. An element that draws something other
  // than its mesh (a view of the world) overrides it.
  virtual void Draw(const UiDrawContext& ctx, float alpha);
  // The texture the mesh samples, or null for plain colour.
  virtual const Texture* GetTexture() const = 0;

  void Awake() override;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
  // Fills the mesh in the rect's own space; vertex colours start at GetColor().
  virtual void BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) = 0;
  // Runs before every draw at the output's scale; true when the mesh must be rebuilt.
  virtual bool PrepareDraw(const UiDrawContext& /*ctx*/) { return false; }
  // Modifiers see the mesh from this vertex on (a label keeps its outline and shadow to itself).
  virtual int FirstModifiedVertex() const { return 0; }
  // Whether an enabled modifier on this object colours each glyph on its own.
  bool HasGlyphModifier() const;
  // The size this element asks of its layout may have changed.
  void MarkLayout() const;

 private:
  int CollectModifiers() const;
  void Rebuild();

  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_;
  bool dirty_ = true;
  Rect builtRect_;
  int builtModifiers_ = 0;
  std::vector<Vertex> mesh_;      // own space
  std::vector<int> indices_;
  std::vector<Vertex> drawMesh_;  // output pixels, reused every draw
  mutable std::vector<MeshModifier*> modifiers_;
};

}  // namespace engine
