/*
 * Builds an element's mesh in local space and keeps it until something it depends on changes, then
 * transforms and tints a copy each time it is drawn. Draw collects the enabled mesh modifiers,
 * lets PrepareDraw ask for a rebuild, and calls Rebuild, which takes the mesh from BuildMesh and
 * passes it through those modifiers.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutQueue.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  RectTransform::Ensure(gameObject());
  mesh_.reserve(16);
  indices_.reserve(54);
  modifiers_.reserve(4);
}

// Added on first use too: builders may size an element before its object is ever active.
RectTransform* Graphic::GetRectTransform() const { return RectTransform::Ensure(gameObject()); }

void Graphic::MarkLayout() const { LayoutQueue::MarkOf(this); }

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  dirty_ = true;
}

bool Graphic::HitTest(Vec2 world) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return false;
  const Affine& m = transform()->LocalToWorld();
  // A flattened element (scale 0, turned edge-on) covers nothing.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;
  // The point is taken into local space, so turned and scaled elements are tested against their
  // plain rect.
  return rt->GetRect().Contains(m.Inverse().Apply(world));
}

int Graphic::CollectModifiers() const {
  modifiers_.clear();
  gameObject()->GetComponents(modifiers_);
  std::erase_if(modifiers_, [](MeshModifier* m) {
    auto* c = dynamic_cast<Component*>(m);
    return !c || !c->IsActiveAndEnabled();
  });
  return static_cast<int>(modifiers_.size());
}

bool Graphic::HasGlyphModifier() const {
  CollectModifiers();
  return std::any_of(modifiers_.begin(), modifiers_.end(), [](const MeshModifier* m) { return m->ColoursEachGlyph(); });
}

// Uses modifiers_ as CollectModifiers last left it, so Draw must collect before calling.
void Graphic::Rebuild() {
  const RectTransform* rt = GetRectTransform();
  builtRect_ = rt ? rt->GetRect() : Rect{};
  mesh_.clear();
  indices_.clear();
  BuildMesh(mesh_, indices_);
  // Vertices before first skip the modifiers; the clamp keeps the pointer and count valid whatever
  // FirstModifiedVertex returns: 8 with a mesh of 4 gives a count of 0.
  const int first = std::clamp(FirstModifiedVertex(), 0, static_cast<int>(mesh_.size()));
  for (MeshModifier* m : modifiers_)
    m->ModifyMesh(mesh_.data() + first, static_cast<int>(mesh_.size()) - first, builtRect_);
  builtModifiers_ = static_cast<int>(modifiers_.size());
  dirty_ = false;
}

void Graphic::Draw(const UiDrawContext& ctx, float alpha) {
  const RectTransform* rt = GetRectTransform();
  if (!rt || !ctx.graphics) return;
  int modifiers = CollectModifiers();
  bool rebuild = PrepareDraw(ctx);
  if (rebuild || dirty_ || modifiers != builtModifiers_ || !(rt->GetRect() == builtRect_)) Rebuild();
  if (mesh_.empty() || indices_.empty()) return;

  const Affine m = ctx.worldToPixels * transform()->LocalToWorld();
  Color tint = tint_;
  tint.a *= alpha;
  // mesh_ stays untinted, so alpha does not compound from frame to frame and a new position, tint
  // or fade needs no rebuild.
  drawMesh_.resize(mesh_.size());
  for (size_t i = 0; i < mesh_.size(); ++i) {
    drawMesh_[i].position = m.Apply(mesh_[i].position);
    drawMesh_[i].color = mesh_[i].color * tint;
    drawMesh_[i].uv = mesh_[i].uv;
  }
  ctx.graphics->DrawGeometry(GetTexture(), drawMesh_.data(), static_cast<int>(drawMesh_.size()), indices_.data(),
                             static_cast<int>(indices_.size()));
}

}  // namespace engine
