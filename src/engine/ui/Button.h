// A touchable control: OnClick when a finger that came down on it is lifted over it without
// dragging, while it is interactable.
#pragma once
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<>& OnClick() { return onClick_; }
  // Clicks it as a tap would (tests, tutorials, keyboard shortcuts).
  void Press();

  void OnPointerClick(PointerEventData& e) override;

 private:
  Event<> onClick_;
};

}  // namespace engine
