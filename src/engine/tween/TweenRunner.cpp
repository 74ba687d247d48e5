/*
 * Turns a time since creation into values and callbacks for one record. Locate maps that time to a
 * cycle and a progress. A plain tween eases the progress and passes the result to its setter,
 * while a sequence moves its play head and calls GoTo again for the nested tweens it reaches. A
 * callback may kill the record it runs for, so alive is checked after a callback before the step
 * goes on.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/tween/EaseFunctions.h"

namespace engine {

namespace {

// Frame times are floats summed into doubles: a tween of 1 s stepped 60 times by 1/60 s
// must end on the 60th step, not one later.
constexpr double kTimeSlack = 1e-6;

// fmod leaves a remainder between -360 and 360, so one turn more or less brings it into -180..180.
// From 350 to 10 the remainder is -340, which becomes 20.
double DeltaAngle(double from, double to) {
  double d = std::fmod(to - from, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

uint32_t Hash(uint32_t seed, uint32_t k, uint32_t axis) {
  uint32_t h = seed * 0x9E3779B1u ^ (k + 0x7F4A7C15u) * 0x85EBCA77u ^ (axis + 1) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Noise sample k in -1..1; sample 0 is at rest so a shake starts where the object stands.
float ShakeSample(uint32_t seed, uint32_t k, int axis) {
  if (k == 0) return 0;
  return static_cast<float>(Hash(seed, k, static_cast<uint32_t>(axis)) & 0xFFFF) / 32767.5f - 1.0f;
}

// Swings through vibrato half waves, scales the negative ones by elasticity and fades by 1 - e.
// With vibrato 10 at e 0.25 the sine is 1, so the result is 0.75.
float PunchWave(float e, int vibrato, float elasticity) {
  float s = std::sin(kPi * std::max(1, vibrato) * e);
  if (s < 0) s *= elasticity;
  return s * (1 - e);
}

// Blends linearly between neighbouring samples: vibrato 10 at e 0.25 gives u 2.5, halfway from
// sample 2 to sample 3, scaled by 0.75.
float ShakeWave(float e, int vibrato, uint32_t seed, int axis) {
  float u = e * std::max(1, vibrato);
  uint32_t k = static_cast<uint32_t>(u);
  float f = u - static_cast<float>(k);
  float a = ShakeSample(seed, k, axis), b = ShakeSample(seed, k + 1, axis);
  return (a + (b - a) * f) * (1 - e);
}

}  // namespace

// Moves the function out before the call, so a callback that assigns a new one does not destroy
// itself while running. The old one goes back if no new one was set.
void TweenRunner::Fire(std::function<void()>& fn) {
  if (!fn) return;
  std::function<void()> running = std::move(fn);
  fn = nullptr;
  running();
  if (!fn) fn = std::move(running);
}

float TweenRunner::Eased(const TweenRecord& r, float t) {
  if (r.useCurve) return r.curve.EvaluateNormalized(t);
  if (r.easeParams) return EaseFunctions::Evaluate(r.ease, t, r.overshoot, r.period);
  return EaseFunctions::Evaluate(r.ease, t);
}

// Rewind leaves captured set, so a restarted tween plays from the same start again. A relative end
// of 3 read at a current value of 5 becomes 8, with change 3.
void TweenRunner::Capture(TweenRecord& r) {
  if (r.captured) return;
  r.captured = true;
  if (!r.get) return;
  double now[TweenRecord::kMaxComponents] = {};
  r.get(now);
  for (int i = 0; i < r.components; ++i) {
    r.start[i] = now[i];
    if (r.shape != TweenShape::Lerp) continue;  // change holds the punch or shake strength
    if (r.relative) r.end[i] += now[i];
    r.change[i] = r.angles && !r.relative ? DeltaAngle(now[i], r.end[i]) : r.end[i] - now[i];
  }
}

void TweenRunner::Apply(TweenRecord& r, int64_t cycle, float t) {
  if (!r.set) return;
  // Reversing t before the ease, not after, makes a yoyo retrace the same curve.
  const float e = Eased(r, Backward(r, cycle) ? 1 - t : t);
  // Start 0, change 10, cycle 2 and e 0.5 give 25.
  const double steps = r.loopType == LoopType::Incremental ? static_cast<double>(cycle) : 0;
  double v[TweenRecord::kMaxComponents] = {};
  for (int i = 0; i < r.components; ++i) {
    switch (r.shape) {
      case TweenShape::Lerp: v[i] = r.start[i] + r.change[i] * (steps + e); break;
      case TweenShape::Punch: v[i] = r.start[i] + r.change[i] * PunchWave(e, r.vibrato, r.elasticity); break;
      case TweenShape::Shake: v[i] = r.start[i] + r.change[i] * ShakeWave(e, r.vibrato, r.seed, i); break;
    }
  }
  r.set(v);
}

TweenRunner::Progress TweenRunner::Locate(const TweenRecord& r, double position) {
  if (r.duration <= 0) return {std::max(0, r.loops - 1), 1, true};
  const double d = r.duration;
  // With duration 2 and 3 loops, position 5 gives cycle 2 at t 0.5; position 6 is done at cycle 2,
  // t 1, rather than at the start of a fourth cycle.
  if (r.loops >= 0 && position >= d * r.loops - kTimeSlack) return {std::max(0, r.loops - 1), 1, true};
  int64_t cycle = static_cast<int64_t>(std::floor((position + kTimeSlack) / d));
  if (r.loops >= 0) cycle = std::min<int64_t>(cycle, r.loops - 1);
  float t = static_cast<float>(std::clamp((position - cycle * d) / d, 0.0, 1.0));
  return {cycle, t, false};
}

TweenRunner::Status TweenRunner::GoTo(TweenRecord& r, double elapsed, bool fire) {
  return r.isSequence ? GoToSequence(r, elapsed, fire) : GoToValue(r, elapsed, fire);
}

TweenRunner::Status TweenRunner::GoToValue(TweenRecord& r, double elapsed, bool fire) {
  if (!r.TargetAlive()) return Status::Stopped;
  r.elapsed = elapsed;
  if (elapsed < r.delay) {
    if (r.started) {  // moved back into its delay
      Apply(r, 0, 0);
      r.cycle = 0;
    }
    return Status::Running;
  }
  if (!r.started) {
    // Waits until the delay is over, so the start is the value at that moment, not at creation.
    Capture(r);
    r.started = true;
    r.cycle = 0;
  }
  if (fire && !r.startFired) {
    r.startFired = true;
    Fire(r.onStart);
    if (!r.alive) return Status::Stopped;
  }
  const Progress p = Locate(r, elapsed - r.delay);
  // The last cycle's own end is reported in the done branch below, so jumping over 3 loops in one
  // step fires onStepComplete 2 + 1 times.
  int64_t crossed = p.cycle - r.cycle;
  r.cycle = p.cycle;
  Apply(r, p.cycle, p.t);
  if (!fire) return p.done ? Status::Completed : Status::Running;
  Fire(r.onUpdate);
  if (!r.alive) return Status::Stopped;
  for (; crossed > 0; --crossed) {
    Fire(r.onStepComplete);
    if (!r.alive) return Status::Stopped;
  }
  if (p.done && !r.completeFired) {
    r.completeFired = true;
    Fire(r.onStepComplete);
    if (!r.alive) return Status::Stopped;
    Fire(r.onComplete);
    if (!r.alive) return Status::Stopped;
  }
  return p.done ? Status::Completed : Status::Running;
}

TweenRunner::Status TweenRunner::GoToSequence(TweenRecord& s, double elapsed, bool fire) {
  if (!s.TargetAlive()) return Status::Stopped;
  s.elapsed = elapsed;
  if (elapsed < s.delay) {
    if (s.started) {
      RewindItems(s);
      s.playhead = -1;
      s.cycle = 0;
    }
    return Status::Running;
  }
  if (!s.started) {
    s.started = true;
    s.cycle = 0;
    s.playhead = -1;
  }
  if (fire && !s.startFired) {
    s.startFired = true;
    Fire(s.onStart);
    if (!s.alive) return Status::Stopped;
  }
  const Progress p = Locate(s, elapsed - s.delay);
  // Plays the cycles in between to their ends one by one, so a long frame does not skip their
  // nested tweens or callbacks.
  while (s.cycle < p.cycle) {
    if (!MoveHead(s, Backward(s, s.cycle) ? 0 : s.duration, fire)) return Status::Stopped;
    ++s.cycle;
    if (fire) {
      Fire(s.onStepComplete);
      if (!s.alive) return Status::Stopped;
    }
    if (s.loopType != LoopType::Yoyo) {
      RewindItems(s);
      s.playhead = -1;
    } else if (!Backward(s, s.cycle)) {
      s.playhead = -1;  // a forward pass fires the callbacks at 0 again
    }
  }
  const double head = s.duration * (Backward(s, p.cycle) ? 1 - p.t : p.t);
  if (!MoveHead(s, head, fire)) return Status::Stopped;
  if (!fire) return p.done ? Status::Completed : Status::Running;
  Fire(s.onUpdate);
  if (!s.alive) return Status::Stopped;
  if (p.done && !s.completeFired) {
    s.completeFired = true;
    Fire(s.onStepComplete);
    if (!s.alive) return Status::Stopped;
    Fire(s.onComplete);
    if (!s.alive) return Status::Stopped;
  }
  return p.done ? Status::Completed : Status::Running;
}

bool TweenRunner::MoveHead(TweenRecord& s, double to, bool fire) {
  const double from = s.playhead;
  if (to >= from) {
    // Forward in time order: what starts earlier acts first, and callbacks fire in order.
    for (size_t i = 0; i < s.items.size(); ++i) {
      SequenceItem& item = s.items[i];
      if (!item.tween) {
        // The old head is excluded, so a callback exactly on it does not fire again; a head of -1
        // lets one at 0 fire.
        if (fire && from < item.start && item.start <= to + kTimeSlack) {
          Fire(item.callback);
          if (!s.alive) return false;
        }
        continue;
      }
      if (to + kTimeSlack < item.start) continue;  // not reached yet: still at its start
      TweenRecord& c = *item.tween;
      // Head 5 over an item at 1 with length 2 gives 2, its end, so a tween passed in one step
      // still reaches its last value.
      double local = std::clamp(to - item.start, 0.0, static_cast<double>(item.length));
      if (c.started && c.elapsed == local) continue;  // nothing moved
      GoTo(c, local, fire);
      if (!s.alive) return false;
    }
  } else {
    // Backward (yoyo): values only, latest first so the earliest tween's values win.
    for (size_t i = s.items.size(); i-- > 0;) {
      SequenceItem& item = s.items[i];
      if (!item.tween || !item.tween->started) continue;
      TweenRecord& c = *item.tween;
      double local = std::clamp(to - item.start, 0.0, static_cast<double>(item.length));
      if (c.elapsed != local) GoTo(c, local, false);
      // Going back arms the callbacks again for the next forward pass.
      if (local < item.length) c.completeFired = false;
      if (local <= 0) c.startFired = false;
    }
  }
  s.playhead = to;
  return true;
}

// Latest first: where two items write the same value, the earlier one's start value is what
// remains.
void TweenRunner::RewindItems(TweenRecord& s) {
  for (size_t i = s.items.size(); i-- > 0;)
    if (s.items[i].tween) Rewind(*s.items[i].tween);
}

void TweenRunner::Rewind(TweenRecord& r) {
  if (r.isSequence) {
    RewindItems(r);
    r.playhead = -1;
  } else if (r.started && r.TargetAlive()) {
    Apply(r, 0, 0);
  }
  // Time zero lies before the delay, so the delay runs again. The started flag stays set, and with
  // it the captured start.
  r.elapsed = 0;
  r.cycle = 0;
  r.startFired = false;
  r.completeFired = false;
}

}  // namespace engine
