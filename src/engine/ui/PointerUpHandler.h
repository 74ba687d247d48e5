// Sent to the object that took the down, wherever the finger is lifted, or as soon as a drag
// takes the finger over.
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

}  // namespace engine
