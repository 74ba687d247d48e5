/*
 * Queues raw pointer and key events as they arrive and, once a frame, replays them into finger
 * state and then into the touches that callers read. The Feed calls and HandleSdlEvent only append
 * to pending_; BeginFrame, run by the Input hook, applies what it can and puts the rest back for
 * the next frame. Finger state and held keys last between frames, while touches_ and keysDown_ are
 * rebuilt each time. The y flip happens in BeginFrame, so the output height must be set by then.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Input::Input(World& world) : world_(world) {
  pending_.reserve(32);
  processing_.reserve(32);
  fingers_.reserve(8);
  touches_.reserve(8);
  world_.AddHook(Phase::Input, 0, [this] { BeginFrame(); });
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Input::Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

bool Input::GetKeyDown(const std::string& name) const {
  return std::find(keysDown_.begin(), keysDown_.end(), name) != keysDown_.end();
}

bool Input::GetKey(const std::string& name) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), name) != keysHeld_.end();
}

void Input::FeedPointerDown(int fingerId, Vec2 p) { pending_.push_back({RawEvent::Down, fingerId, p, {}}); }
void Input::FeedPointerMove(int fingerId, Vec2 p) { pending_.push_back({RawEvent::Move, fingerId, p, {}}); }
void Input::FeedPointerUp(int fingerId, Vec2 p) { pending_.push_back({RawEvent::Up, fingerId, p, {}}); }
void Input::FeedKey(const std::string& name, bool down) {
  pending_.push_back({down ? RawEvent::KeyDown : RawEvent::KeyUp, 0, {}, name});
}

void Input::HandleSdlEvent(const SDL_Event& e, int outW, int outH, int winW, int winH) {
  outputHeight_ = outH;
  // Mouse events come in window units: with an 800-wide window and 1600 output pixels, x 100
  // becomes 200. A zero window size falls back to a factor of 1.
  float sx = winW > 0 ? static_cast<float>(outW) / winW : 1.0f;
  float sy = winH > 0 ? static_cast<float>(outH) / winH : 1.0f;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as mouse events; without this test one tap would arrive as two
      // fingers.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        FeedPointerDown(0, {e.button.x * sx, e.button.y * sy});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        FeedPointerUp(0, {e.button.x * sx, e.button.y * sy});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
        FeedPointerMove(0, {e.motion.x * sx, e.motion.y * sy});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch fingers come after the mouse's finger 0.
      int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
      // SDL gives touch positions as fractions of the window, so 0.5 of a 1600-pixel width is 800
      // with no window scaling.
      Vec2 p{e.tfinger.x * outW, e.tfinger.y * outH};
      if (e.type == SDL_FINGERDOWN) FeedPointerDown(id, p);
      if (e.type == SDL_FINGERMOTION) FeedPointerMove(id, p);
      if (e.type == SDL_FINGERUP) FeedPointerUp(id, p);
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) FeedKey(SDL_GetKeyName(e.key.keysym.sym), true);
      break;
    case SDL_KEYUP:
      FeedKey(SDL_GetKeyName(e.key.keysym.sym), false);
      break;
    default:
      break;
  }
}

void Input::BeginFrame() {
  const double now = world_.GetTime().unscaledTime;
  // An ended finger is kept for one frame so that its Ended touch can be seen, then dropped here.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (Finger& f : fingers_) {
    f.lastPosition = f.position;
    f.moved = false;
  }
  keysDown_.clear();

  // A finger changes state at most once per frame, so a down and an up queued in the
  // same frame still show as Began, then Ended on the next frame.
  processing_.swap(pending_);
  pending_.clear();
  size_t i = 0;
  std::vector<int>& began = beganScratch_;
  began.clear();
  for (; i < processing_.size(); ++i) {
    RawEvent& ev = processing_[i];
    if (ev.kind == RawEvent::KeyDown) {
      // A key pressed and released within one frame still shows in GetKeyDown, though GetKey is
      // already false.
      keysDown_.push_back(ev.key);
      if (!GetKey(ev.key)) keysHeld_.push_back(ev.key);
      continue;
    }
    if (ev.kind == RawEvent::KeyUp) {
      std::erase(keysHeld_, ev.key);
      continue;
    }
    // Flips the origin from top to bottom: at height 1080, y 100 becomes 980.
    Vec2 p{ev.pos.x, static_cast<float>(outputHeight_) - ev.pos.y};
    Finger* f = FindFinger(ev.finger);
    bool beganNow = std::find(began.begin(), began.end(), ev.finger) != began.end();
    if (ev.kind == RawEvent::Down) {
      if (f) {
        // The previous touch of this finger ends first. A second down while it is held (its up
        // lost, as when a press leaves the window) ends it here: waiting for an up that sits
        // behind this down in the queue would hold every later event for ever.
        if (!beganNow) f->ended = true;
        // Stopping without advancing i keeps this event and all behind it, keys included, in order
        // for the next frame.
        break;
      }
      fingers_.push_back({ev.finger, true, false, p, p, p, now, false});
      began.push_back(ev.finger);
    } else if (ev.kind == RawEvent::Move) {
      if (!f || f->ended) continue;
      f->position = p;
      f->moved = true;
    } else {
      if (!f || f->ended) continue;
      // With Down, Move, Up queued together, the first two apply now and the touch shows Began at
      // the moved position; the Up waits a frame.
      if (beganNow) break;
      f->position = p;
      f->ended = true;
    }
  }
  for (; i < processing_.size(); ++i) pending_.push_back(processing_[i]);
  processing_.clear();

  touches_.clear();
  for (const Finger& f : fingers_) {
    // Without multi-touch only the earliest finger still listed is reported. When it goes, the
    // next one may appear without a Began.
    if (!multiTouch_ && !touches_.empty()) break;
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.startPosition = f.startPosition;
    t.startTime = f.startTime;
    bool beganNow = std::find(began.begin(), began.end(), f.id) != began.end();
    // A Move in the same frame as the Down has already shifted position, so the delta is forced to
    // zero.
    t.deltaPosition = beganNow ? Vec2{} : f.position - f.lastPosition;
    if (beganNow)
      t.phase = TouchPhase::Began;
    else if (f.ended)
      t.phase = TouchPhase::Ended;
    else if (f.moved && t.deltaPosition.SqrLength() > 0)
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
  }
}

}  // namespace engine
