/*
 * Puts a tween record back to its defaults and works out its full playing time. A field added to
 * the record needs a line in Reset too, or its old value carries over.
 */
#include "engine/tween/TweenRecord.h"

#include <limits>

namespace engine {

void TweenRecord::Reset() {
  alive = false;
  isSequence = false;
  parent = nullptr;
  duration = 0;
  delay = 0;
  loops = 1;
  loopType = LoopType::Restart;
  unscaled = false;
  paused = false;
  elapsed = 0;
  cycle = 0;
  playhead = -1;
  started = captured = startFired = completeFired = false;
  busy = pendingComplete = pendingRestart = false;
  // The ease a tween has when none is set.
  ease = Ease::OutQuad;
  overshoot = period = 0;
  easeParams = useCurve = false;
  curve.Clear();
  hasId = false;
  id = 0;
  tag.clear();
  targetKey = nullptr;
  targetLife.reset();
  guard.reset();
  components = 0;
  shape = TweenShape::Lerp;
  relative = angles = false;
  for (int i = 0; i < kMaxComponents; ++i) start[i] = end[i] = change[i] = 0;
  vibrato = 10;
  elasticity = 1;
  seed = 0;
  get = nullptr;
  set = nullptr;
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  items.clear();
  lastStart = 0;
}

double TweenRecord::TotalLength() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
  return delay + static_cast<double>(duration) * loops;
}

}  // namespace engine
