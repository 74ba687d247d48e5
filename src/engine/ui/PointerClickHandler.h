// Sent when the finger is lifted over the object that took the down, without a drag.
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

}  // namespace engine
