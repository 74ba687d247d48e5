// A timeline of tweens, intervals and callbacks, played as one tween. The tweens put into a
// sequence belong to it: it drives them on its own clock, and they end with it. Build it
// before it starts (in the frame it is created). Its own ease is not used: each nested tween
// keeps its ease. Incremental loops play as Restart. Callbacks placed in it fire when the play
// head passes them going forwards (not on the way back of a yoyo).
#pragma once
#include <functional>

#include "engine/tween/TweenChain.h"

namespace engine {

class Sequence final : public TweenChain<Sequence> {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence& Append(const TweenHandle& tween);
  // At the same time as the tween added last.
  Sequence& Join(const TweenHandle& tween);
  // At a given time, whatever was added before.
  Sequence& Insert(float time, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  // Shifts everything added so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);
  // At the very start, before anything else placed there.
  Sequence& PrependCallback(std::function<void()> fn);

 private:
  friend class Tweener;
  explicit Sequence(const TweenHandle& h) : TweenChain<Sequence>(h) {}
};

}  // namespace engine
