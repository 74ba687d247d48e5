/*
 * Raises the click event only while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick_.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
