/*
 * Scrolls a content rect inside a viewport by drag, inertia and spring. While a finger drags,
 * OnDrag places the content from the finger's distance to its starting point and LateUpdate
 * measures the speed; after release LateUpdate uses that speed to move it on. UpdateBounds
 * expresses view and content in the viewport's space, and CalculateOffset tells from those bounds
 * how far the content must shift to cover the view. The bounds therefore have to be current before
 * an offset is asked for, and SetContentPosition refreshes them after a move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Overshoot shown for a drag past an end: it grows ever slower, never past the view size.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 100, an overshoot of 100 shows as (1 - 1 / 1.55) * 100, about 35.5. The sign
  // follows the overshoot.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target; velocity is carried between calls.
float Spring(float current, float target, float& velocity, float smoothTime, float dt) {
  // The lower bound keeps the division below finite when the smooth time is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // The polynomial approximates e to the power x, so decay stays between 0 and 1 however long the
  // frame was.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // No overshoot past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

void EnsureMask(RectTransform* rt) {
  if (rt && !rt->gameObject()->GetComponent<RectMask>()) rt->gameObject()->AddComponent<RectMask>();
}

}  // namespace

void ScrollRect::Awake() {
  RectTransform::Ensure(gameObject());
  EnsureMask(GetViewport());
}

// The object's own rect serves as the view when no viewport is set.
RectTransform* ScrollRect::GetViewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  EnsureMask(GetViewport());
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

bool ScrollRect::UpdateBounds() {
  RectTransform* view = GetViewport();
  RectTransform* content = content_.Get();
  if (!view || !content) return false;
  Rect vr = view->GetRect();
  view_ = {{vr.x, vr.y}, {vr.x + vr.w, vr.y + vr.h}};
  Rect cr = content->GetRect();
  // Goes through world space, so scale and rotation of either rect are included; the box around
  // all four corners then covers turned content too.
  const Affine toView = view->transform()->LocalToWorld().Inverse() * content->transform()->LocalToWorld();
  Vec2 c[4] = {toView.Apply({cr.x, cr.y}), toView.Apply({cr.x + cr.w, cr.y}), toView.Apply({cr.x, cr.y + cr.h}),
               toView.Apply({cr.x + cr.w, cr.y + cr.h})};
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view is treated as view-sized, held where its pivot puts it.
  Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  Vec2 pivot = content->GetPivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Axis(view_.Size(), axis) - Axis(size, axis);
    if (excess > 0) {
      // With a view of 100, content of 40 and pivot 1, the excess is 60 and the centre moves by
      // -30. The upper edge stays where it was and the added room lies below it.
      Axis(centre, axis) -= excess * (Axis(pivot, axis) - 0.5f);
      Axis(size, axis) = Axis(view_.Size(), axis);
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
  return true;
}

// The result is the correction to add after moving by delta: for a view from 0 to 100 and content
// from 10 to 310 it is -10. UpdateBounds makes the content at least as large as the view, so an
// axis has a gap at one end at most.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movement_ == Movement::Unrestricted) return offset;
  Vec2 lo = contentBounds_.min + delta, hi = contentBounds_.max + delta;
  if (horizontal_) {
    if (lo.x > view_.min.x)
      offset.x = view_.min.x - lo.x;
    else if (hi.x < view_.max.x)
      offset.x = view_.max.x - hi.x;
  }
  if (vertical_) {
    if (hi.y < view_.max.y)
      offset.y = view_.max.y - hi.y;
    else if (lo.y > view_.min.y)
      offset.y = view_.min.y - lo.y;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* content = content_.Get();
  Vec2 cur = content->GetAnchoredPosition();
  // An axis that does not scroll keeps its present position, whatever the caller asked for.
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  if (p != cur) {
    content->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = GetViewport();
  if (!content_ || !view || !view->ScreenToLocal(e.position, pointerStart_)) return;
  UpdateBounds();
  contentStart_ = content_->GetAnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  Vec2 local;
  if (!dragging_ || !content_ || !GetViewport()->ScreenToLocal(e.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than from the last frame, so the rubber effect is
  // not applied on top of itself.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(pos - content_->GetAnchoredPosition());
  // This brings the content right back to its limit, where a clamped one stays. Elastic movement
  // then gives part of the overshoot back: 100 too far in a view of 100 has offset -100 and ends
  // about 35.5 past the limit.
  pos += offset;
  if (movement_ == Movement::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (Axis(offset, axis) != 0) Axis(pos, axis) -= RubberDelta(Axis(offset, axis), Axis(view_.Size(), axis));
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content || !UpdateBounds()) return;
  float dt = world().GetTime().unscaledDeltaTime;
  // The speed below is divided by dt, so a frame without elapsed time is left out.
  if (dt <= 0) return;
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 pos = content->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(velocity_, axis);
      if (!(axis == 0 ? horizontal_ : vertical_)) {
        v = 0;
      } else if (movement_ == Movement::Elastic && Axis(offset, axis) != 0) {
        // Position plus offset is the nearest place where the content covers the view again, which
        // makes it the spring's target.
        Axis(pos, axis) = Spring(Axis(pos, axis), Axis(pos, axis) + Axis(offset, axis), v, elasticity_, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia_) {
        // The power makes the rate count per second rather than per frame: a rate of 0.1 over half
        // a second leaves about 0.32 of the speed.
        v *= std::pow(decelerationRate_, dt);
        // Multiplying alone would only creep towards zero, so slow movement is cut off and the
        // content comes to rest.
        if (std::fabs(v) < 1) v = 0;
        Axis(pos, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    // The bounds still describe the content before this step, so the planned move is passed as the
    // delta.
    if (movement_ == Movement::Clamped) pos += CalculateOffset(pos - content->GetAnchoredPosition());
    SetContentPosition(pos);
  }
  Vec2 now = content->GetAnchoredPosition();
  // Blends towards the finger's speed to smooth out jitter: a frame of 0.02 s closes a fifth of
  // the gap, and from 0.1 s on the new speed is taken whole. It needs last frame's prevPosition_,
  // which is overwritten further down.
  if (dragging_ && inertia_) velocity_ = Vec2::Lerp(velocity_, (now - prevPosition_) / dt, std::min(1.0f, dt * 10));

  bool changed = !hasPrev_ || now != prevPosition_ || view_.min != prevView_.min || view_.max != prevView_.max ||
                 contentBounds_.min != prevContent_.min || contentBounds_.max != prevContent_.max;
  prevPosition_ = now;
  prevView_ = view_;
  prevContent_ = contentBounds_;
  // The first pass only records the state, since there is nothing earlier to compare it with.
  if (changed && hasPrev_) onValueChanged_.Raise(GetNormalizedPosition());
  hasPrev_ = true;
}

Vec2 ScrollRect::GetNormalizedPosition() {
  if (!UpdateBounds()) return {};
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Axis(contentBounds_.Size(), axis) - Axis(view_.Size(), axis);
    float fromMin = Axis(view_.min, axis) - Axis(contentBounds_.min, axis);
    // 0 shows the left or bottom end, 1 the right or top. Content of 300 in a view of 100 hides
    // 200, and if it starts 50 before the view the result is 0.25. With nothing hidden the result
    // is just 0 or 1.
    Axis(out, axis) = hidden > 0 ? fromMin / hidden : (fromMin > 0 ? 1.0f : 0.0f);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  if (!UpdateBounds()) return;
  Vec2 pos = content_->GetAnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Axis(contentBounds_.Size(), axis) - Axis(view_.Size(), axis);
    // The reverse of GetNormalizedPosition: 0.25 with 200 hidden puts the content's start 50
    // before the view's.
    float wantMin = Axis(view_.min, axis) - Axis(p, axis) * hidden;
    Axis(pos, axis) += wantMin - Axis(contentBounds_.min, axis);
  }
  SetContentPosition(pos);
  // Leftover speed would otherwise carry the content away from the position just set.
  velocity_ = {};
}

}  // namespace engine
