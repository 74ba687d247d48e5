// Moves tweens and sequences along their timelines: applies values, fires callbacks and
// drives the tweens nested in sequences. Knows nothing of pools or handles.
#pragma once
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenRunner {
 public:
  enum class Status {
    Running,
    Completed,
    Stopped,  // killed from a callback, or its target is gone
  };

  // Moves to `elapsed` seconds since creation (delay included). Callbacks fire when `fire`.
  static Status GoTo(TweenRecord& r, double elapsed, bool fire);
  // Back to the very start: start values applied if it had started, its callbacks armed again.
  static void Rewind(TweenRecord& r);
  // Reads the current value and settles the start, end and change.
  static void Capture(TweenRecord& r);
  // Writes the value of cycle `cycle` at progress t (0..1 of the cycle).
  static void Apply(TweenRecord& r, int64_t cycle, float t);

 private:
  struct Progress {
    int64_t cycle;
    float t;
    bool done;
  };
  static Progress Locate(const TweenRecord& r, double position);
  static bool Backward(const TweenRecord& r, int64_t cycle) { return r.loopType == LoopType::Yoyo && (cycle & 1) != 0; }
  static Status GoToValue(TweenRecord& r, double elapsed, bool fire);
  static Status GoToSequence(TweenRecord& s, double elapsed, bool fire);
  // Moves a sequence's play head within the current cycle; false if the sequence died.
  static bool MoveHead(TweenRecord& s, double to, bool fire);
  static void RewindItems(TweenRecord& s);
  static float Eased(const TweenRecord& r, float t);
  // Fires a callback that may replace itself or kill its tween while it runs.
  static void Fire(std::function<void()>& fn);
};

}  // namespace engine
