// Touch down on an object. The event system sends each pointer callback to the nearest object,
// from the touched target up, that has an enabled component implementing it, and then to
// every such component on that object.
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

}  // namespace engine
