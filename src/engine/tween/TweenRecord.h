// The pooled state of one tween or sequence. Only the tweener and its handles touch it;
// game code holds a Tween or Sequence handle instead.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

struct TweenRecord;

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
  float start = 0;
  float length = 0;              // delay and every loop of the nested tween
  TweenRecord* tween = nullptr;  // null for a callback
  std::function<void()> callback;
};

enum class TweenShape : uint8_t {
  Lerp,   // start -> end
  Punch,  // springs about the start by `change`, ends at the start
  Shake,  // jitters about the start by up to `change`, ends at the start
};

struct TweenRecord {
  static constexpr int kMaxComponents = 4;

  // Clears everything for reuse but the slot, generation, pool flag and buffers' capacity.
  void Reset();
  // Delay plus every loop; infinite for endless loops.
  double TotalLength() const;
  bool TargetAlive() const { return (!guard || guard->alive) && (!targetLife || targetLife->alive); }

  // Identity.
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool alive = false;
  bool pooled = false;  // back in the free list (kept by Reset)
  bool isSequence = false;
  TweenRecord* parent = nullptr;  // the sequence that owns and drives it

  // Timing.
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool paused = false;
  double elapsed = 0;  // delay included
  int64_t cycle = 0;
  double playhead = -1;  // sequences: position in the current cycle, -1 before its start
  bool started = false;
  bool captured = false;
  bool startFired = false;
  bool completeFired = false;
  bool busy = false;  // inside its own step; completes and restarts asked for now wait
  bool pendingComplete = false;
  bool pendingRestart = false;

  // Ease.
  Ease ease = Ease::OutQuad;
  float overshoot = 0;
  float period = 0;
  bool easeParams = false;
  bool useCurve = false;
  AnimationCurve curve;

  // Ids and target.
  bool hasId = false;
  int id = 0;
  std::string tag;
  const void* targetKey = nullptr;
  Life targetLife;
  Life guard;  // the object whose transform the setter writes

  // Values, up to four components.
  int components = 0;
  TweenShape shape = TweenShape::Lerp;
  bool relative = false;
  bool angles = false;  // shortest way round, unless relative
  double start[kMaxComponents] = {};
  double end[kMaxComponents] = {};
  double change[kMaxComponents] = {};
  int vibrato = 10;
  float elasticity = 1;
  uint32_t seed = 0;
  std::function<void(double*)> get;
  std::function<void(const double*)> set;

  // Callbacks.
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Sequences.
  std::vector<SequenceItem> items;  // ordered by start
  float lastStart = 0;              // where Join places the next tween
};

}  // namespace engine
