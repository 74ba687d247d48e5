/*
 * Stores size overrides and marks the layout when a value really changes or the component is
 * switched on or off.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutQueue.h"

namespace engine {

void LayoutElement::Set(float& slot, float v) {
  if (slot == v) return;
  slot = v;
  LayoutQueue::MarkOf(this);
}

void LayoutElement::SetIgnoreLayout(bool on) {
  if (ignoreLayout_ == on) return;
  ignoreLayout_ = on;
  LayoutQueue::MarkOf(this);
}

void LayoutElement::OnEnable() { LayoutQueue::MarkOf(this); }
void LayoutElement::OnDisable() { LayoutQueue::MarkOf(this); }

}  // namespace engine
