#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Apply() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  for (int axis = 0; axis < 2; ++axis) {
    if (fit_[axis] == Fit::Unconstrained) continue;
    float size = fit_[axis] == Fit::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                            : LayoutUtility::GetPreferredSize(gameObject(), axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
  }
}

}  // namespace engine
