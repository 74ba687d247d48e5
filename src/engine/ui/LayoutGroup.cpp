/*
 * Measures the active children of a group and sets them out one after another along its main axis,
 * each aligned on its own across the other. Collect fills the shared item list with sizes per
 * axis, Calc adds them up, and Arrange hands the totals to the placing methods; Calc and both
 * placing methods depend on a fresh Collect. Setters and enabling only mark the layout queue, and
 * no child moves until Arrange runs.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutQueue.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

static float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

void LayoutGroup::SetPadding(const Padding& p) {
  padding_ = p;
  LayoutQueue::MarkOf(this);
}

void LayoutGroup::SetSpacing(float s) {
  spacing_ = s;
  LayoutQueue::MarkOf(this);
}

void LayoutGroup::SetChildAlignment(ChildAlignment a) {
  alignment_ = a;
  LayoutQueue::MarkOf(this);
}

void LayoutGroup::SetControlChildSize(bool width, bool height) {
  control_[0] = width;
  control_[1] = height;
  LayoutQueue::MarkOf(this);
}

void LayoutGroup::SetChildForceExpand(bool width, bool height) {
  expand_[0] = width;
  expand_[1] = height;
  LayoutQueue::MarkOf(this);
}

void LayoutGroup::OnEnable() { LayoutQueue::MarkOf(this); }
void LayoutGroup::OnDisable() { LayoutQueue::MarkOf(this); }

void LayoutGroup::Collect() const {
  items_.clear();
  for (Transform* child : transform()->Children()) {
    GameObject* go = child->gameObject();
    if (!go->IsActiveInHierarchy() || LayoutUtility::IgnoresLayout(go)) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    Item it{rt, {}, {}, {}};
    for (int axis = 0; axis < 2; ++axis) {
      if (control_[axis]) {
        it.min[axis] = LayoutUtility::GetMinSize(go, axis);
        it.pref[axis] = LayoutUtility::GetPreferredSize(go, axis);
        it.flex[axis] = LayoutUtility::GetFlexibleSize(go, axis);
      } else {
        // A child whose size is not controlled counts as rigid: its current size is both minimum
        // and preferred.
        it.min[axis] = it.pref[axis] = At(rt->GetSize(), axis);
        it.flex[axis] = 0;
      }
      // Force expand gives a child a flexible share of at least 1, so it takes part of the surplus
      // without asking for any.
      if (expand_[axis]) it.flex[axis] = std::max(it.flex[axis], 1.0f);
    }
    items_.push_back(it);
  }
}

LayoutGroup::Totals LayoutGroup::Calc(int axis) const {
  float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  Totals t;
  // Sizes add up along the main axis; across it the largest child decides.
  bool along = (axis == 1) == vertical_;
  int spaced = 0;
  for (const Item& it : items_) {
    if (along) {
      t.min += it.min[axis];
      t.pref += it.pref[axis];
      t.flex += it.flex[axis];
      // Children with no preferred size get no gap. Sizes 100, 0 and 50 with spacing 10 and
      // padding 5 + 5 make 150 + 10 + 10 = 170.
      if (it.pref[axis] > 0) ++spaced;
    } else {
      t.min = std::max(t.min, it.min[axis]);
      t.pref = std::max(t.pref, it.pref[axis]);
      t.flex = std::max(t.flex, it.flex[axis]);
    }
  }
  float gaps = along ? spacing_ * std::max(0, spaced - 1) : 0;
  t.min += pad + gaps;
  t.pref = std::max(t.min, t.pref + pad + gaps);
  return t;
}

float LayoutGroup::GetMinSize(int axis) const {
  Collect();
  return Calc(axis).min;
}

float LayoutGroup::GetPreferredSize(int axis) const {
  Collect();
  return Calc(axis).pref;
}

float LayoutGroup::GetFlexibleSize(int axis) const {
  Collect();
  return Calc(axis).flex;
}

float LayoutGroup::AlignmentOn(int axis) const {
  int a = static_cast<int>(alignment_);
  // Values number a 3 by 3 grid row by row: 5 gives 5 % 3 = 2, so 1 horizontally, and 5 / 3 = 1,
  // so 0.5 vertically.
  return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

void LayoutGroup::Place(RectTransform* rt, int axis, float pos, float size, bool setSize) {
  // Children hang from the group's upper left corner; y runs down from the top.
  rt->SetAnchors({0, 1}, {0, 1});
  if (setSize) {
    Vec2 sd = rt->GetSizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    rt->SetSizeDelta(sd);
  }
  Vec2 ap = rt->GetAnchoredPosition();
  Vec2 pivot = rt->GetPivot();
  // pos is the child's near edge, but the anchored position is that of its pivot. At pos 10, size
  // 40 and pivot 0.25, x becomes 20 and y becomes -10 - 30 = -40.
  if (axis == 0)
    ap.x = pos + size * pivot.x;
  else
    ap.y = -pos - size * (1 - pivot.y);
  rt->SetAnchoredPosition(ap);
}

void LayoutGroup::Arrange() {
  auto* own = gameObject()->GetComponent<RectTransform>();
  if (!own) return;
  // Both axes work from this one measurement, taken before any child is moved.
  Collect();
  for (int axis = 0; axis < 2; ++axis) {
    float size = At(own->GetSize(), axis);
    if ((axis == 1) == vertical_)
      ArrangeAlong(axis, size, Calc(axis));
    else
      ArrangeAcross(axis, size);
  }
}

void LayoutGroup::ArrangeAlong(int axis, float size, const Totals& t) {
  float start = axis == 0 ? padding_.left : padding_.top;
  float align = AlignmentOn(axis);
  float pos = start;
  float surplus = size - t.pref;
  float perFlex = 0;
  if (surplus > 0 && t.flex == 0) {
    pos = start + surplus * align;
  } else if (surplus > 0) {
    // Children that only grow through flexible room need their spacing out of the surplus.
    int spaced = 0, growing = 0;
    for (const Item& it : items_) {
      spaced += it.pref[axis] > 0;
      growing += it.pref[axis] > 0 || it.flex[axis] > 0;
    }
    // Three children with preferred size 0, flex 1 and spacing 10 had no gaps counted in t.pref.
    // Of a surplus of 320, 20 goes to gaps and each child gets 100.
    float extra = spacing_ * (std::max(0, growing - 1) - std::max(0, spaced - 1));
    perFlex = std::max(0.0f, surplus - extra) / t.flex;
  }
  // Between minimum and preferred total, children shrink in step: 150 between 100 and 200 gives
  // 0.5. Below the minimum they stay at their minimum and overflow.
  float lerp = t.min != t.pref ? Mathf::Clamp01((size - t.min) / (t.pref - t.min)) : 0;
  bool placed = false;
  for (const Item& it : items_) {
    float s = Mathf::LerpUnclamped(it.min[axis], it.pref[axis], lerp) + it.flex[axis] * perFlex;
    if (s > 0) {
      if (placed) pos += spacing_;
      placed = true;
    }
    if (control_[axis]) {
      Place(it.rect, axis, pos, s, true);
    } else {
      float own = At(it.rect->GetSize(), axis);
      // The child keeps its own size and is aligned within the slot it was given.
      Place(it.rect, axis, pos + (s - own) * align, own, false);
    }
    pos += s;
  }
}

void LayoutGroup::ArrangeAcross(int axis, float size) {
  float start = axis == 0 ? padding_.left : padding_.top;
  float pad = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  float inner = size - pad;
  float align = AlignmentOn(axis);
  for (const Item& it : items_) {
    // Never below the minimum, as std::clamp requires. With inner 80, minimum 20 and preferred 50,
    // a rigid child gets 50 and a flexible one 80; with inner 10 both get 20 and overflow.
    float hi = std::max(it.min[axis], it.flex[axis] > 0 ? size : it.pref[axis]);
    float required = std::clamp(inner, it.min[axis], hi);
    float pos = start + (inner - required) * align;
    if (control_[axis]) {
      Place(it.rect, axis, pos, required, true);
    } else {
      float own = At(it.rect->GetSize(), axis);
      Place(it.rect, axis, pos + (required - own) * align, own, false);
    }
  }
}

}  // namespace engine
