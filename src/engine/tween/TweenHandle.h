// A small, copyable reference to a tween. Once the tween has ended (completed, killed, or its
// target died) or its tweener is gone, every call on the handle does nothing and queries read
// as "not active". TweenChain adds the chainable settings for Tween and Sequence.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Tweener;
struct TweenRecord;

class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds played, the delay not counted; with includeLoops false, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Of one loop, or of all of them (infinite for endless loops); the delay not counted.
  float Duration(bool includeLoops = true) const;

  // Ends the tween; with complete, it first jumps to its end value and fires OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end value, fires OnComplete and ends. An endless tween ends its current loop.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values, delay included, and plays.
  void Restart();

  explicit operator bool() const { return IsActive(); }
  // Whether both refer to the same live tween.
  bool operator==(const TweenHandle& o) const;

 protected:
  friend class Tweener;
  TweenHandle(Tweener* owner, Life ownerLife, uint32_t slot, uint32_t generation)
      : owner_(owner), ownerLife_(std::move(ownerLife)), slot_(slot), generation_(generation) {}

  TweenRecord* Record() const;  // null once the tween has ended
  // The record for a timing change, which must come before the tween starts and outside
  // sequences; null (with a warning) otherwise.
  TweenRecord* ForTiming(const char* what) const;

  void SetDelay(float seconds);
  void SetEase(Ease ease);
  void SetEase(Ease ease, float overshoot, float period);
  void SetEase(const AnimationCurve& curve);
  void SetLoops(int loops, LoopType type);
  void SetUpdate(bool unscaled);
  void SetId(int id);
  void SetId(std::string tag);
  void SetTarget(const Object* target);
  void SetTarget(const Life& target);
  void From();
  void SetRelative(bool relative);
  void OnStart(std::function<void()> fn);
  void OnUpdate(std::function<void()> fn);
  void OnStepComplete(std::function<void()> fn);
  void OnComplete(std::function<void()> fn);
  void OnKill(std::function<void()> fn);

  Tweener* owner_ = nullptr;
  Life ownerLife_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
