/*
 * Makes a handle a checked lookup rather than a pointer to a record. Calls go through Record,
 * which tests the owner's life and then has the owner resolve slot and generation; ForTiming adds
 * the test for changes that must come before the start. Settings are written straight into the
 * record, while killing, completing and restarting are passed to the owning Tweener. For a tween
 * inside a sequence those three are refused with a warning.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweener.h"

namespace engine {

TweenRecord* TweenHandle::Record() const {
  // The life is tested before owner_ is used, since the raw pointer says nothing about whether the
  // tweener still exists.
  if (!owner_ || !ownerLife_ || !ownerLife_->alive) return nullptr;
  return owner_->Resolve(slot_, generation_);
}

TweenRecord* TweenHandle::ForTiming(const char* what) const {
  TweenRecord* r = Record();
  // Null has two meanings for the caller: an ended tween, which is silent, or a refused change,
  // which is logged.
  if (r && (r->started || r->parent)) {
    Log::Warning("%s: set timing before the tween starts and before it goes into a sequence", what);
    return nullptr;
  }
  return r;
}

bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenRecord* r = Record();
  if (!r) return false;
  while (r->parent) r = r->parent;
  // Only the outermost sequence's flag decides, as Pause and Play leave nested tweens alone.
  return !r->paused;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  const TweenRecord* r = Record();
  if (!r) return 0;
  // The elapsed time includes the delay. With delay 1, duration 2, 3 loops and elapsed 4.5, 3.5
  // seconds are played; in cycle 1 that is 1.5 within the loop.
  double played = std::max(0.0, r->elapsed - r->delay);
  if (r->loops >= 0) played = std::min(played, static_cast<double>(r->duration) * r->loops);
  if (!includeLoops) played = std::max(0.0, played - static_cast<double>(r->duration) * r->cycle);
  return static_cast<float>(played);
}

float TweenHandle::Duration(bool includeLoops) const {
  const TweenRecord* r = Record();
  if (!r) return 0;
  if (!includeLoops) return r->duration;
  // Endless loops are stored as -1, which would give a negative length in the product below.
  if (r->loops < 0) return std::numeric_limits<float>::infinity();
  return r->duration * static_cast<float>(r->loops);
}

void TweenHandle::Kill(bool complete) {
  TweenRecord* r = Record();
  if (!r) return;
  if (r->parent) {
    Log::Warning("Kill: a tween in a sequence ends with its sequence");
    return;
  }
  if (complete)
    owner_->CompleteRecord(*r);
  else
    owner_->KillRecord(*r);
}

void TweenHandle::Complete() {
  TweenRecord* r = Record();
  if (!r) return;
  if (r->parent) {
    Log::Warning("Complete: a tween in a sequence completes with its sequence");
    return;
  }
  owner_->CompleteRecord(*r);
}

void TweenHandle::Pause() {
  if (TweenRecord* r = Record(); r && !r->parent) r->paused = true;
}

void TweenHandle::Play() {
  if (TweenRecord* r = Record(); r && !r->parent) r->paused = false;
}

void TweenHandle::Restart() {
  TweenRecord* r = Record();
  if (!r) return;
  if (r->parent) {
    Log::Warning("Restart: a tween in a sequence restarts with its sequence");
    return;
  }
  owner_->RestartRecord(*r);
}

bool TweenHandle::operator==(const TweenHandle& o) const {
  const TweenRecord* r = Record();
  // Testing r first makes two ended handles unequal; otherwise their null records would match.
  return r && r == o.Record();
}

void TweenHandle::SetDelay(float seconds) {
  if (TweenRecord* r = ForTiming("SetDelay")) r->delay = std::max(0.0f, seconds);
}

void TweenHandle::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    // Clearing both flags drops an earlier curve or custom parameters in favour of the plain ease.
    r->easeParams = r->useCurve = false;
  }
}

void TweenHandle::SetEase(Ease ease, float overshoot, float period) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    r->overshoot = overshoot;
    r->period = period;
    r->easeParams = true;
    r->useCurve = false;
  }
}

void TweenHandle::SetEase(const AnimationCurve& curve) {
  TweenRecord* r = Record();
  if (!r) return;
  if (curve.Length() == 0) {
    Log::Warning("SetEase: a curve without keys; the ease is kept");
    return;
  }
  r->curve = curve;
  r->useCurve = true;
}

void TweenHandle::SetLoops(int loops, LoopType type) {
  TweenRecord* r = ForTiming("SetLoops");
  if (!r) return;
  // Any negative count is stored as -1, and 0 becomes 1, so a tween plays at least one cycle.
  r->loops = loops < 0 ? -1 : std::max(1, loops);
  r->loopType = type;
}

void TweenHandle::SetUpdate(bool unscaled) {
  if (TweenRecord* r = Record()) r->unscaled = unscaled;
}

void TweenHandle::SetId(int id) {
  if (TweenRecord* r = Record()) {
    r->hasId = true;
    r->id = id;
  }
}

void TweenHandle::SetId(std::string tag) {
  if (TweenRecord* r = Record()) r->tag = std::move(tag);
}

void TweenHandle::SetTarget(const Object* target) {
  TweenRecord* r = Record();
  if (!r) return;
  r->targetKey = target;
  r->targetLife = target ? target->GetLife() : nullptr;
}

void TweenHandle::SetTarget(const Life& target) {
  TweenRecord* r = Record();
  if (!r) return;
  r->targetKey = target.get();
  r->targetLife = target;
}

void TweenHandle::From() {
  TweenRecord* r = ForTiming("From");
  if (!r) return;
  // Sequences and other shapes have no plain pair of ends to swap, and captured ends are already
  // fixed. The target must be alive because its getter is called next.
  if (r->isSequence || r->shape != TweenShape::Lerp || r->captured || !r->TargetAlive()) {
    Log::Warning("From: only for a value tween that has not started");
    return;
  }
  double now[TweenRecord::kMaxComponents] = {};
  r->get(now);
  for (int i = 0; i < r->components; ++i) {
    // With the target at 10 and a given value of 4, the tween runs from 4 to 10, a change of 6. If
    // relative, 4 is an offset: it runs from 14 to 10, a change of -4.
    double from = r->relative ? now[i] + r->end[i] : r->end[i];
    r->start[i] = from;
    r->end[i] = now[i];
    r->change[i] = now[i] - from;
    // Angles take the short way round: from 350 to 10 the change of -340 becomes 20. A relative
    // turn is left whole, so an offset of 720 keeps its two full turns.
    if (r->angles && !r->relative) r->change[i] = std::remainder(r->change[i], 360.0);
  }
  // From here on SetRelative and a second From are refused, so SetRelative has to come before From
  // in a chain.
  r->captured = true;
  TweenRunner::Apply(*r, 0, 0);
}

void TweenHandle::SetRelative(bool relative) {
  TweenRecord* r = Record();
  if (!r) return;
  if (r->captured) {
    Log::Warning("SetRelative: set it before the tween starts");
    return;
  }
  r->relative = relative;
}

// Each event holds one callback; setting it again replaces the earlier one.
void TweenHandle::OnStart(std::function<void()> fn) {
  if (TweenRecord* r = Record()) r->onStart = std::move(fn);
}
void TweenHandle::OnUpdate(std::function<void()> fn) {
  if (TweenRecord* r = Record()) r->onUpdate = std::move(fn);
}
void TweenHandle::OnStepComplete(std::function<void()> fn) {
  if (TweenRecord* r = Record()) r->onStepComplete = std::move(fn);
}
void TweenHandle::OnComplete(std::function<void()> fn) {
  if (TweenRecord* r = Record()) r->onComplete = std::move(fn);
}
void TweenHandle::OnKill(std::function<void()> fn) {
  if (TweenRecord* r = Record()) r->onKill = std::move(fn);
}

}  // namespace engine
