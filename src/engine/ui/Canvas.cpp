/*
 * Fits a UI tree to the output size, lays it out, draws it and finds what lies under a touch.
 * RefreshScale derives the scale, the canvas size and the root rect from the output, and both
 * UpdateLayout and DrawOverlay go through it first, so a resized output is noticed before anything
 * is laid out or drawn. DrawTree and RaycastTree walk the same hierarchy in opposite orders,
 * carrying the canvas group state down as an argument. Registration with Graphics and EventSystem
 * lasts from OnEnable to OnDisable.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutQueue.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::SetScaleMode(ScaleMode mode, float match) {
  mode_ = mode;
  match_ = Mathf::Clamp01(match);
  // RefreshScale stores the new values, so its second call inside UpdateLayout reports no change;
  // clearing laidOut_ is what still brings on the full layout.
  if (RefreshScale()) {
    laidOut_ = false;  // a new scale moves everything
    UpdateLayout();
  }
}

RectTransform* Canvas::GetRectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Vec2 Canvas::WorldToCanvas(Vec2 world) const {
  const Transform* p = transform()->GetParent();
  return p ? p->InverseTransformPoint(world) : world;
}

Vec2 Canvas::CanvasToWorld(Vec2 canvas) const {
  const Transform* p = transform()->GetParent();
  return p ? p->TransformPoint(canvas) : canvas;
}

bool Canvas::UiScreenCenter(const GameObject* go, Vec2& screenPixels) {
  if (!go || !go->IsActiveInHierarchy()) return false;
  const RectTransform* rt = go->GetComponent<RectTransform>();
  return rt && rt->GetScreenCenter(screenPixels);
}

void Canvas::Awake() {
  RectTransform::Ensure(gameObject());
  RefreshScale();
  UpdateLayout();
}

void Canvas::OnEnable() {
  world().Service<Graphics>().Add(this);
  world().Service<EventSystem>().Register(this);
  registered_ = true;
}

void Canvas::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (auto* g = world().FindService<Graphics>()) g->Remove(this);
  if (auto* es = world().FindService<EventSystem>()) es->Unregister(this);
}

bool Canvas::RefreshScale() {
  // Until Graphics reports a usable size the reference size stands in, which gives scale 1 and
  // keeps zero out of the logarithms and divisions.
  Vec2 out{kReferenceWidth, kReferenceHeight};
  if (const Graphics* g = world().FindService<Graphics>(); g && g->IsReady() && g->Width() > 0 && g->Height() > 0)
    out = {static_cast<float>(g->Width()), static_cast<float>(g->Height())};
  float rx = out.x / kReferenceWidth, ry = out.y / kReferenceHeight;
  // An output of 1536 x 2048 has ratios 1.42 and 1.07, so Expand takes 1.07 and the canvas is 1440
  // x 1920 units. Match at 0.5 with ratios 2 and 0.5 averages the logs 1 and -1 to 0, a scale of
  // 1.
  float s = mode_ == ScaleMode::Expand ? std::min(rx, ry)
                                       : std::exp2(std::log2(rx) * (1 - match_) + std::log2(ry) * match_);
  RectTransform* rt = GetRectTransform();
  bool changed = out != output_ || s != scale_ || !rt || rt->GetSizeDelta() != out / s;
  output_ = out;
  scale_ = s;
  size_ = out / s;
  if (changed && rt) {
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size_);
    rt->SetAnchoredPosition(size_ * 0.5f);
  }
  return changed;
}

void Canvas::UpdateLayout() {
  LayoutQueue& queue = world().Service<LayoutQueue>();
  if (RefreshScale() || !laidOut_) {
    queue.LayOut(transform());
    laidOut_ = true;
  }
  queue.Run();
}

// Maps all four corners because rotation may turn any of them into an extreme; a turned mask
// therefore clips to its upright bounding box.
Rect Canvas::PixelBounds(const RectTransform& rt, const UiDrawContext& ctx) const {
  const Affine m = ctx.worldToPixels * rt.transform()->LocalToWorld();
  Rect r = rt.GetRect();
  Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
               m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

static Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Canvas::DrawOverlay(Graphics& g) {
  if (RefreshScale()) {
    laidOut_ = false;  // a new scale moves everything
    UpdateLayout();
  }
  UiDrawContext ctx;
  ctx.graphics = &g;
  ctx.scale = scale_;
  // Pixels run downwards here, so y is flipped: canvas y 0 lands on output_.y, the bottom edge,
  // and the top of the canvas on 0.
  Affine canvasToPixels{scale_, 0, 0, -scale_, 0, output_.y};
  const Transform* p = transform()->GetParent();
  ctx.worldToPixels = p ? canvasToPixels * p->LocalToWorld().Inverse() : canvasToPixels;
  DrawTree(transform(), ctx, 1, nullptr);
  g.SetClip(nullptr);
}

void Canvas::DrawTree(Transform* t, const UiDrawContext& ctx, float alpha, const Rect* clip) {
  GameObject* go = t->gameObject();
  if (!go->IsActiveInHierarchy()) return;
  if (const CanvasGroup* group = CanvasGroup::On(go))
    alpha = group->IgnoresParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
  if (alpha <= 0) return;
  if (Graphic* graphic = go->GetComponent<Graphic>(); graphic && graphic->IsActiveAndEnabled())
    graphic->Draw(ctx, alpha);

  const auto& children = t->Children();
  if (children.empty()) return;
  Rect inner;
  const Rect* childClip = clip;
  const RectMask* mask = go->GetComponent<RectMask>();
  const RectTransform* rt = go->GetComponent<RectTransform>();
  if (mask && mask->IsActiveAndEnabled() && rt) {
    inner = PixelBounds(*rt, ctx);
    if (clip) inner = Intersect(inner, *clip);
    // An empty mask shows no children; returning before SetClip leaves the caller's clip in force.
    if (inner.w <= 0 || inner.h <= 0) return;
    childClip = &inner;
    ctx.graphics->SetClip(childClip);
  }
  // A nested canvas is skipped because it registers and draws as an overlay of its own.
  for (size_t i = 0; i < children.size(); ++i)
    if (!children[i]->gameObject()->GetComponent<Canvas>()) DrawTree(children[i], ctx, alpha, childClip);
  if (childClip != clip) ctx.graphics->SetClip(clip);
}

GameObject* Canvas::Raycast(Vec2 screenPixels) const {
  if (!IsActiveAndEnabled()) return nullptr;
  return RaycastTree(transform(), ScreenToWorld(screenPixels), screenPixels, true);
}

// Returns the first hit in reverse drawing order. A blocks of false does not stop the descent,
// since a group further down may ignore its parents and block again; it only rules out this
// object.
GameObject* Canvas::RaycastTree(Transform* t, Vec2 world, Vec2 screen, bool blocks) const {
  GameObject* go = t->gameObject();
  if (!go->IsActiveInHierarchy()) return nullptr;
  if (const CanvasGroup* group = CanvasGroup::On(go))
    blocks = (blocks || group->IgnoresParentGroups()) && group->BlocksRaycasts();
  // Later children are drawn over earlier ones and over this object: test them first.
  const auto& children = t->Children();
  // A touch outside the mask misses the children, yet the masked object itself can still be hit.
  bool insideMask = true;
  if (const RectMask* mask = go->GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled())
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) insideMask = rt->ContainsScreenPoint(screen);
  if (insideMask)
    for (size_t i = children.size(); i-- > 0;)
      if (!children[i]->gameObject()->GetComponent<Canvas>())
        if (GameObject* hit = RaycastTree(children[i], world, screen, blocks)) return hit;
  if (!blocks) return nullptr;
  const Graphic* graphic = go->GetComponent<Graphic>();
  if (graphic && graphic->IsActiveAndEnabled() && graphic->IsRaycastTarget() && graphic->HitTest(world)) return go;
  return nullptr;
}

}  // namespace engine
