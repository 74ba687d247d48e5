// One finger as the event system tracks it from touch down to touch up.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
  int fingerId = 0;
  Vec2 position;       // output pixels, origin bottom left
  Vec2 delta;          // since the previous frame
  Vec2 pressPosition;  // where the finger came down
  double pressTime = 0;
  Ref<GameObject> hit;      // the topmost touch target under the finger this frame
  Ref<GameObject> pressed;  // the object that took the down (and may take the click)
  Ref<GameObject> dragged;  // the object that takes the drag (a scroll view)
  bool dragging = false;
  bool eligibleForClick = false;
};

}  // namespace engine
