/*
 * Resizes a rect, axis by axis, to the minimum or preferred size LayoutUtility reports; changes to
 * the settings only mark the object for the layout queue, which calls Apply later.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutQueue.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(Fit f) {
  fit_[0] = f;
  LayoutQueue::MarkOf(this);
}

void ContentSizeFitter::SetVerticalFit(Fit f) {
  fit_[1] = f;
  LayoutQueue::MarkOf(this);
}

void ContentSizeFitter::OnEnable() { LayoutQueue::MarkOf(this); }
void ContentSizeFitter::OnDisable() { LayoutQueue::MarkOf(this); }

void ContentSizeFitter::Apply() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  // Width goes first, so a height that depends on the width is measured against the new one.
  for (int axis = 0; axis < 2; ++axis) {
    if (fit_[axis] == Fit::Unconstrained) continue;
    float size = fit_[axis] == Fit::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                            : LayoutUtility::GetPreferredSize(gameObject(), axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
  }
}

}  // namespace engine
