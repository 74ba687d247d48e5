// Touches and keys for one frame. SDL mouse (left button as finger 0) and touch events,
// and scripted events for headless runs, go through the same path: Feed* calls queue
// raw events, and the Input phase at the start of the frame turns them into touches.
//
// Positions are output pixels with the origin at the bottom left.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // pixels, origin bottom left
  Vec2 deltaPosition;  // since the previous frame
  Vec2 startPosition;
  double startTime = 0;  // unscaled seconds
};

class Input {
 public:
  explicit Input(World& world);

  // This frame's touches (one by default; see SetMultiTouch).
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[index]; }
  const Touch* FindTouch(int fingerId) const;
  void SetMultiTouch(bool on) { multiTouch_ = on; }
  bool MultiTouch() const { return multiTouch_; }

  // Keys by SDL key name ("Space", "Escape", "A"); down this frame, or held.
  bool GetKeyDown(const std::string& name) const;
  bool GetKey(const std::string& name) const;

  // Raw input; applied at the next Input phase. Positions in output pixels, origin top left.
  void HandleSdlEvent(const SDL_Event& e, int outputWidth, int outputHeight, int windowWidth, int windowHeight);
  void FeedPointerDown(int fingerId, Vec2 topLeftPixels);
  void FeedPointerMove(int fingerId, Vec2 topLeftPixels);
  void FeedPointerUp(int fingerId, Vec2 topLeftPixels);
  void FeedKey(const std::string& name, bool down);
  // Output height, to flip y to the bottom-left origin.
  void SetOutputHeight(int pixels) { outputHeight_ = pixels; }

  void BeginFrame();  // the Input phase

 private:
  struct RawEvent {
    enum Kind : uint8_t { Down, Move, Up, KeyDown, KeyUp } kind;
    int finger;
    Vec2 pos;
    std::string key;
  };
  struct Finger {
    int id;
    bool down;
    bool ended;
    Vec2 position;
    Vec2 lastPosition;
    Vec2 startPosition;
    double startTime;
    bool moved;
  };
  Finger* FindFinger(int id);

  World& world_;
  bool multiTouch_ = false;
  int outputHeight_ = 0;
  std::vector<RawEvent> pending_;
  std::vector<RawEvent> processing_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<std::string> keysDown_;
  std::vector<std::string> keysHeld_;
  std::vector<int> beganScratch_;
};

}  // namespace engine
