// Drags go to the nearest drag handler above the touched target once the finger has moved
// past the event system's drag threshold: begin, then one drag per frame of movement, then end.
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // At touch down, before any drag (a scroll view stops its motion here).
  virtual void OnInitializePotentialDrag(PointerEventData& /*e*/) {}
  virtual void OnBeginDrag(PointerEventData& e) = 0;
  virtual void OnDrag(PointerEventData& e) = 0;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
