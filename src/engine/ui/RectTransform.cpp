/*
 * Turns anchors, pivot, anchored position and size delta into a rect and a local position for the
 * Transform. Relayout does the computing and passes a changed rect on to the children. The setters
 * first call Absorb, so that an outside move of the Transform is kept, then store their value and
 * call Relayout. Such a move is recognised by comparing the Transform's local position with
 * written_. Changes that can affect a layout are reported to the layout queue, which may call
 * Relayout again during its run.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutQueue.h"

namespace engine {

RectTransform* RectTransform::Create(World& world, std::string name, Transform* parent) {
  GameObject* go = world.CreateGameObject(std::move(name), parent);
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(World& world, std::string name, RectTransform* parent) {
  return Create(world, std::move(name), parent ? parent->transform() : nullptr);
}

RectTransform* RectTransform::Ensure(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::GetParentRect() const {
  Transform* p = transform()->GetParent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void RectTransform::MarkLayout(GameObject* go) const {
  if (go) world().Service<LayoutQueue>().Mark(go);
}

void RectTransform::OnEnable() {
  Relayout();
  MarkLayout(gameObject());  // a shown child takes its place in its parent's layout
}

void RectTransform::OnDisable() {
  // A hidden child leaves its parent's layout.
  if (const Transform* p = transform()->GetParent()) MarkLayout(p->gameObject());
}

void RectTransform::OnTransformParentChanged() { MarkLayout(gameObject()); }
void RectTransform::OnTransformChildrenChanged() { MarkLayout(gameObject()); }

// A rect that was never laid out counts as changed too, so the layout queue computes it when it
// visits it.
bool RectTransform::ParentChanged() const { return !laidOut_ || transform()->GetParent() != parent_; }

Vec2 RectTransform::GetAnchoredPosition() const {
  // A Transform moved from outside (a tween) reads as a new anchored position.
  Vec2 local = transform()->GetLocalPosition().xy();
  // The comparison is exact, so any difference from written_ counts as an outside move. With
  // ref_.x at 100 and the Transform now at x 130, the anchored x reads as 30.
  return local == written_ || !laidOut_ ? anchored_ : local - ref_;
}

void RectTransform::Relayout() {
  Transform* t = transform();
  const Transform* parent = t->GetParent();
  const RectTransform* prt = GetParentRect();
  Rect pr = prt ? prt->rect_ : Rect{};
  // The reference point lies between the two anchors at the pivot's fraction. For a parent rect
  // starting at x -200 with width 400, anchors 0 and 1 and pivot 0.5 give -200 + 400 * 0.5 = 0.
  // Without a parent rect it is the parent's origin.
  Vec2 newRef{pr.x + pr.w * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
              pr.y + pr.h * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};

  Vec3 local = t->GetLocalPosition();
  if (laidOut_ && local.xy() != written_) {
    // Moved from outside; after a reparent the move is read against the new parent so a
    // world position kept by SetParent stays where it is.
    anchored_ = local.xy() - (parent != parent_ ? newRef : ref_);
  }
  // The old reference point is replaced only now, because reading an outside move under an
  // unchanged parent needs it.
  ref_ = newRef;
  parent_ = parent;

  // The anchors' share of the parent plus the size delta: a parent width of 400 with anchors 0 and
  // 1 and a delta of -40 gives 360. When both anchors are equal, the delta is the size itself.
  Vec2 size{pr.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, pr.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  bool rectChanged = !laidOut_ || !(rect == rect_);
  rect_ = rect;
  laidOut_ = true;

  written_ = ref_ + anchored_;
  const bool moved = written_ != local.xy();
  if (moved) t->SetLocalPosition({written_, local.z});
  // Children are placed against this rect alone, so a plain move needs no recursion, and the
  // recursion ends at a child whose own rect stays the same.
  if (rectChanged) RelayoutChildren();
  // Its own layout and its parent's read its size; a parent's layout group also owns its place.
  if (rectChanged || (moved && parent && LayoutQueue::HasController(parent->gameObject()))) MarkLayout(gameObject());
}

void RectTransform::RelayoutChildren() {
  const auto& children = transform()->Children();
  for (size_t i = 0; i < children.size(); ++i)
    if (auto* rt = children[i]->gameObject()->GetComponent<RectTransform>()) rt->Relayout();
}

void RectTransform::Absorb() {
  // Takes any outside move of the Transform into the anchored position, so that a setter's
  // new value is applied on top of it rather than read back as a move.
  if (laidOut_ && ParentChanged()) Relayout();
  // The anchored position has to be read before written_ is overwritten, since GetAnchoredPosition
  // compares against the old value. Once written_ matches the Transform, the Relayout that follows
  // sees no outside move and leaves the setter's new value alone.
  anchored_ = GetAnchoredPosition();
  written_ = transform()->GetLocalPosition().xy();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  Absorb();
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  Absorb();
  pivot_ = pivot;
  Relayout();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  if (laidOut_ && p == GetAnchoredPosition()) return;
  Absorb();
  anchored_ = p;
  Relayout();
}

void RectTransform::SetSizeDelta(Vec2 s) {
  if (s == sizeDelta_ && laidOut_) return;
  Absorb();
  sizeDelta_ = s;
  Relayout();
}

Vec2 RectTransform::GetOffsetMin() const {
  Vec2 a = GetAnchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::GetOffsetMax() const {
  Vec2 a = GetAnchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  Absorb();
  Vec2 d = v - GetOffsetMin();
  // Moves the lower left corner by d while the upper right one stays. With pivot 0.5, size delta
  // 100 and d 20, the delta becomes 80 and the pivot point moves by 10, so the upper right offset
  // is still 50 from the old pivot point.
  anchored_ = {anchored_.x + d.x * (1 - pivot_.x), anchored_.y + d.y * (1 - pivot_.y)};
  sizeDelta_ = sizeDelta_ - d;
  Relayout();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Absorb();
  Vec2 d = v - GetOffsetMax();
  // The mirror case: the lower left corner stays, so the pivot point moves by the pivot's share of
  // d while the size grows by all of d.
  anchored_ = {anchored_.x + d.x * pivot_.x, anchored_.y + d.y * pivot_.y};
  sizeDelta_ = sizeDelta_ + d;
  Relayout();
}

// Solves the size formula in Relayout for the delta: a size of 300 under a parent 400 wide with
// anchors 0 and 1 needs a delta of -100. A missing parent rect counts as size 0.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* prt = GetParentRect();
  Vec2 ps = prt ? prt->GetSize() : Vec2{};
  Vec2 s = sizeDelta_;
  if (axis == 0)
    s.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    s.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(s);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin({left, bottom});
  // Right and top are insets but offsets point away from the anchors to the right and up, hence
  // the minus. Insets of 10 left and right in a parent 400 wide leave 380.
  SetOffsetMax({-right, -top});
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  const Transform* t = transform();
  const Rect& r = rect_;
  out[0] = t->TransformPoint({r.x, r.y});
  out[1] = t->TransformPoint({r.x, r.y + r.h});
  out[2] = t->TransformPoint({r.x + r.w, r.y + r.h});
  out[3] = t->TransformPoint({r.x + r.w, r.y});
  // Without a canvas the corners are left in world space.
  if (const Canvas* c = GetCanvas())
    for (int i = 0; i < 4; ++i) out[i] = c->WorldToCanvas(out[i]);
}

bool RectTransform::GetScreenCenter(Vec2& screenPixels) const {
  const Canvas* c = GetCanvas();
  if (!c) return false;
  screenPixels = c->WorldToScreen(transform()->TransformPoint(rect_.Center()));
  return true;
}

bool RectTransform::ScreenToLocal(Vec2 screenPixels, Vec2& local) const {
  const Canvas* c = GetCanvas();
  if (!c) return false;
  const Affine& m = transform()->LocalToWorld();
  // A determinant this close to zero means the matrix has no usable inverse.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-9f) return false;
  local = m.Inverse().Apply(c->ScreenToWorld(screenPixels));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPixels) const {
  Vec2 local;
  return ScreenToLocal(screenPixels, local) && rect_.Contains(local);
}

}  // namespace engine
