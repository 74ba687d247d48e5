/*
 * Turns the touches of a frame into down, up, click and drag calls on UI objects. Process, hooked
 * into the Input phase, raycasts each touch and keeps one Pointer per finger, from Press through
 * Move to Release. Press fixes which object holds the press and which gets the drags, and the
 * later steps deliver to those stored references rather than to whatever is then under the finger.
 * Fingers are told apart by fingerId; -1 marks an entry as finished until Process erases it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

namespace {

template <class H>
bool HasHandler(const GameObject* go) {
  for (int i = 0; i < go->ComponentCount(); ++i) {
    Component* c = go->ComponentAt(i);
    // The dynamic_cast crosses from Component to an interface such as DragHandler, which does not
    // derive from it.
    if (c && c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
  }
  return false;
}

// The nearest object from go up that handles H.
template <class H>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->GetParent())
    if (t->gameObject()->IsActiveInHierarchy() && HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Every enabled handler on the object; handlers may destroy objects or add components.
template <class H, class Fn>
void Send(const Ref<GameObject>& target, Fn fn) {
  for (int i = 0; target && i < target->ComponentCount(); ++i) {
    Component* c = target->ComponentAt(i);
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (H* h = dynamic_cast<H*>(c)) fn(*h);
  }
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  canvases_.reserve(8);
  sorted_.reserve(8);
  pointers_.reserve(8);
  overUi_.reserve(8);
  world_.Service<Input>();  // its hook must exist; it runs first by order
  world_.AddHook(Phase::Input, 100, [this] { Process(); });
}

void EventSystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

GameObject* EventSystem::Raycast(Vec2 screenPixels) {
  // Topmost first: higher sort order, then the one drawn later (registered later).
  sorted_.assign(canvases_.begin(), canvases_.end());
  // Insertion sort on a copy, leaving canvases_ in registration order. Using <= also moves equal
  // orders past each other, so the later registered comes first: A 0, B 5, C 0 becomes B, C, A.
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j - 1]->GetSortOrder() <= sorted_[j]->GetSortOrder(); --j)
      std::swap(sorted_[j - 1], sorted_[j]);
  for (Canvas* c : sorted_)
    if (GameObject* hit = c->Raycast(screenPixels)) return hit;
  return nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
  return std::find(overUi_.begin(), overUi_.end(), fingerId) != overUi_.end();
}

bool EventSystem::IsAnyPointerOverUI() const { return !overUi_.empty(); }

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
  for (Pointer& p : pointers_)
    if (p.data.fingerId == fingerId) return &p;
  return nullptr;
}

const PointerEventData* EventSystem::GetPointer(int fingerId) const {
  for (const Pointer& p : pointers_)
    if (p.data.fingerId == fingerId) return &p.data;
  return nullptr;
}

void EventSystem::Process() {
  const Input& input = world_.Service<Input>();
  overUi_.clear();
  for (Pointer& p : pointers_) p.seen = false;

  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch& t = input.GetTouch(i);
    GameObject* hit = Raycast(t.position);
    if (hit) overUi_.push_back(t.fingerId);
    Pointer* p = FindPointer(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      if (p) {
        Release(p->data, true);  // a new touch of a finger still tracked
      } else {
        pointers_.emplace_back();
        p = &pointers_.back();
      }
      p->data = PointerEventData{};
      p->data.fingerId = t.fingerId;
      p->data.position = t.position;
      p->data.pressPosition = t.position;
      p->data.pressTime = t.startTime;
      p->data.hit = hit;
      p->seen = true;
      Press(p->data);
      continue;
    }
    if (!p) continue;  // came down before the event system existed
    p->seen = true;
    PointerEventData& e = p->data;
    e.delta = t.position - e.position;
    e.position = t.position;
    e.hit = hit;
    // Movement is handled before the release, so a finger that lifts in this frame still delivers
    // its last drag.
    Move(e);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(e, t.phase == TouchPhase::Canceled);
      e.fingerId = -1;  // freed below
    }
  }
  // Fingers that vanished without an end are released without a click.
  for (Pointer& p : pointers_)
    if (!p.seen && p.data.fingerId >= 0) {
      Release(p.data, true);
      p.data.fingerId = -1;
    }
  // Erasing waits until here because it would invalidate the iterators of the loop above.
  std::erase_if(pointers_, [](const Pointer& p) { return p.data.fingerId < 0; });
}

void EventSystem::Press(PointerEventData& e) {
  GameObject* hit = e.hit.Get();
  e.eligibleForClick = true;
  GameObject* down = FindHandler<PointerDownHandler>(hit);
  // A down handler anywhere above the hit takes the press ahead of a click handler, even a nearer
  // one. It is set before the handlers are called, so they already see it in e.
  e.pressed = down ? down : FindHandler<PointerClickHandler>(hit);
  if (down) Send<PointerDownHandler>(Ref<GameObject>(down), [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  e.dragged = FindHandler<DragHandler>(hit);
  Send<DragHandler>(e.dragged, [&](DragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(PointerEventData& e) {
  if (!e.dragged) return;
  // Distance is taken from the press point, so slow movement adds up: at a threshold of 10, an
  // offset of (6, 8) is exactly 10 and starts the drag.
  if (!e.dragging && Vec2::Distance(e.position, e.pressPosition) >= dragThreshold_) {
    e.dragging = true;
    Send<DragHandler>(e.dragged, [&](DragHandler& h) { h.OnBeginDrag(e); });
    // The drag takes the finger over: whatever took the down is released without a click.
    if (e.pressed && !(e.pressed == e.dragged)) {
      Ref<GameObject> pressed = e.pressed;
      // Cleared before the handler runs, so Release finds no pressed object and sends neither a
      // second up nor a click.
      e.pressed.Reset();
      e.eligibleForClick = false;
      Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    }
  }
  if (e.dragging && e.delta.SqrLength() > 0) Send<DragHandler>(e.dragged, [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerEventData& e, bool canceled) {
  Ref<GameObject> pressed = e.pressed;
  Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  // A click needs the nearest click handler above the lift point to be the object that took the
  // press, so lifting over another button clicks neither. The pressed reference is tested after
  // OnPointerUp, which may have destroyed the object.
  GameObject* clickTarget = FindHandler<PointerClickHandler>(e.hit.Get());
  if (!canceled && e.eligibleForClick && pressed && pressed.Get() == clickTarget)
    Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  // Canceled touches get this too, so a drag that has begun is also closed.
  if (e.dragging) Send<DragHandler>(e.dragged, [&](DragHandler& h) { h.OnEndDrag(e); });
  e.pressed.Reset();
  e.dragged.Reset();
  e.dragging = false;
  e.eligibleForClick = false;
}

}  // namespace engine
