// Turns this frame's touches into pointer events on the UI. Runs in the Input phase right
// after Input, so Update code already sees the results (clicks raised, IsPointerOverUI).
//
// The target under a finger is the topmost enabled raycast target of the canvases (higher sort
// order first, then the later drawn), skipping inactive objects, subtrees whose canvas group
// does not block raycasts and children outside a RectMask. Transparent elements still count.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class World;

class EventSystem {
 public:
  explicit EventSystem(World& world);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

  // The topmost touch target under a screen point (pixels, origin bottom left), or null.
  GameObject* Raycast(Vec2 screenPixels);
  // Whether this finger is on a touch target this frame (also in the frame it is lifted).
  bool IsPointerOverUI(int fingerId) const;
  bool IsAnyPointerOverUI() const;
  // The finger's state while it is down, or null.
  const PointerEventData* GetPointer(int fingerId) const;

  // Distance in pixels a finger must move before a drag begins (and a click is cancelled).
  float GetDragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  void Process();  // the Input phase

 private:
  struct Pointer {
    PointerEventData data;
    bool seen = false;
  };
  Pointer* FindPointer(int fingerId);
  void Press(PointerEventData& e);
  void Move(PointerEventData& e);
  void Release(PointerEventData& e, bool canceled);

  World& world_;
  float dragThreshold_ = 10;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<Pointer> pointers_;
  std::vector<int> overUi_;
};

}  // namespace engine
