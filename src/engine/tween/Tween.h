// The handle of a single tween (or of a sequence, seen as a plain tween).
#pragma once
#include "engine/tween/TweenChain.h"

namespace engine {

class Tween final : public TweenChain<Tween> {
 public:
  Tween() = default;
  // Any handle, a sequence's included, can be held as a Tween.
  Tween(const TweenHandle& h) : TweenChain<Tween>(h) {}
};

}  // namespace engine
