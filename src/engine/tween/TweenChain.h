// The chainable settings of a tween handle, each returning the handle's own type so that
// Tween and Sequence chains keep their type.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace engine {

template <class Self>
class TweenChain : public TweenHandle {
 public:
  TweenChain() = default;

  Self& SetDelay(float seconds) { TweenHandle::SetDelay(seconds); return Me(); }
  Self& SetEase(Ease ease) { TweenHandle::SetEase(ease); return Me(); }
  // overshoot and period as in EaseFunctions::Evaluate (flashes: count and decay).
  Self& SetEase(Ease ease, float overshoot, float period = 0) {
    TweenHandle::SetEase(ease, overshoot, period);
    return Me();
  }
  Self& SetEase(const AnimationCurve& curve) { TweenHandle::SetEase(curve); return Me(); }
  // loops: the number of cycles, -1 for endless.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    TweenHandle::SetLoops(loops, type);
    return Me();
  }
  // true: runs on unscaled time, unaffected by the time scale.
  Self& SetUpdate(bool unscaled) { TweenHandle::SetUpdate(unscaled); return Me(); }
  Self& SetId(int id) { TweenHandle::SetId(id); return Me(); }
  Self& SetId(std::string tag) { TweenHandle::SetId(std::move(tag)); return Me(); }
  Self& SetId(const char* tag) { TweenHandle::SetId(std::string(tag)); return Me(); }
  // The tween dies silently with its target, and KillTarget and IsTweening find it by it.
  Self& SetTarget(const Object* target) { TweenHandle::SetTarget(target); return Me(); }
  Self& SetTarget(const Life& target) { TweenHandle::SetTarget(target); return Me(); }
  // Swaps the ends: the target jumps to the given value now and tweens back to where it was.
  Self& From() { TweenHandle::From(); return Me(); }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) { TweenHandle::SetRelative(relative); return Me(); }
  Self& OnStart(std::function<void()> fn) { TweenHandle::OnStart(std::move(fn)); return Me(); }
  Self& OnUpdate(std::function<void()> fn) { TweenHandle::OnUpdate(std::move(fn)); return Me(); }
  Self& OnStepComplete(std::function<void()> fn) { TweenHandle::OnStepComplete(std::move(fn)); return Me(); }
  Self& OnComplete(std::function<void()> fn) { TweenHandle::OnComplete(std::move(fn)); return Me(); }
  Self& OnKill(std::function<void()> fn) { TweenHandle::OnKill(std::move(fn)); return Me(); }

 protected:
  explicit TweenChain(const TweenHandle& h) : TweenHandle(h) {}

 private:
  Self& Me() { return static_cast<Self&>(*this); }
};

}  // namespace engine
