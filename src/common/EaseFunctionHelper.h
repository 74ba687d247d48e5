// The classic easing curves for hand-written animations. Each takes (start, end, value) with
// value the progress 0..1 and returns start + (end - start) * f(value); the one-argument forms
// run from 0 to 1. Only Linear and Spring clamp the progress.
#pragma once
#include "engine/core/Math.h"

namespace ZarvoGames {

// Every member is static and nothing is remembered between calls, so an animation keeps its own
// start, end and elapsed time and passes the progress in. Start and end must stay the original
// endpoints for the whole run: feeding the last result back in as start would ease over an ever
// shorter distance. An end below start counts down, so from 10 to 2 with f = 0.25 the result is 10
// + (2 - 10) * 0.25 = 8.
class EaseFunctionHelper {
 public:
  // Because the progress is clamped, a last frame that overruns to 1.2 still gives end, with no
  // check by the caller.
  static float Linear(float start, float end, float value);
  static float Spring(float start, float end, float value);

  // From Quad to Circ, In curves start slowly, Out curves end slowly and InOut curves do both,
  // passing the midpoint at progress 0.5. For the quadratic set, progress 0.5 gives f = 0.25, 0.75
  // and 0.5. EaseInQuad at 1.5 gives f = 2.25, far beyond end, so a caller that must stop at end
  // limits the progress first.
  static float EaseInQuad(float start, float end, float value);
  static float EaseOutQuad(float start, float end, float value);
  static float EaseInOutQuad(float start, float end, float value);
  // Higher powers hold back longer and then move faster: at progress 0.5 the In curves give f =
  // 0.125 for cubic, 0.0625 for quart and 0.03125 for quint.
  static float EaseInCubic(float start, float end, float value);
  static float EaseOutCubic(float start, float end, float value);
  static float EaseInOutCubic(float start, float end, float value);
  static float EaseInQuart(float start, float end, float value);
  static float EaseOutQuart(float start, float end, float value);
  static float EaseInOutQuart(float start, float end, float value);
  static float EaseInQuint(float start, float end, float value);
  static float EaseOutQuint(float start, float end, float value);
  static float EaseInOutQuint(float start, float end, float value);
  static float EaseInSine(float start, float end, float value);
  static float EaseOutSine(float start, float end, float value);
  static float EaseInOutSine(float start, float end, float value);
  static float EaseInExpo(float start, float end, float value);
  static float EaseOutExpo(float start, float end, float value);
  static float EaseInOutExpo(float start, float end, float value);
  // A quarter circle, f = 1 - sqrt(1 - value * value), so progress 0.6 gives 0.2. Past 1 the root
  // has no real value, so the progress must be limited before the call.
  static float EaseInCirc(float start, float end, float value);
  static float EaseOutCirc(float start, float end, float value);
  static float EaseInOutCirc(float start, float end, float value);
  static float EaseInBounce(float start, float end, float value);
  static float EaseOutBounce(float start, float end, float value);
  static float EaseInOutBounce(float start, float end, float value);
  // Back curves leave the range between start and end even for a progress within 0..1: In first
  // dips behind start, and Out passes end before it settles. A target that cannot take such
  // values, such as a size that must not turn negative, needs the result clamped.
  static float EaseInBack(float start, float end, float value);
  static float EaseOutBack(float start, float end, float value);
  static float EaseInOutBack(float start, float end, float value);
  static float EaseInElastic(float start, float end, float value);
  static float EaseOutElastic(float start, float end, float value);
  static float EaseInOutElastic(float start, float end, float value);
  // A decaying shake around 0 that is 0 at both ends.
  static float Punch(float amplitude, float value);

  // With start 0 and end 1 the result is f(value) itself, usable as a blend weight. The argument
  // count selects the three-argument overload, so the call does not recurse, and a change to a
  // curve reaches both forms.
  static float Linear(float value) { return Linear(0, 1, value); }
  static float Spring(float value) { return Spring(0, 1, value); }
  static float EaseInQuad(float value) { return EaseInQuad(0, 1, value); }
  static float EaseOutQuad(float value) { return EaseOutQuad(0, 1, value); }
  static float EaseInOutQuad(float value) { return EaseInOutQuad(0, 1, value); }
  static float EaseInCubic(float value) { return EaseInCubic(0, 1, value); }
  static float EaseOutCubic(float value) { return EaseOutCubic(0, 1, value); }
  static float EaseInOutCubic(float value) { return EaseInOutCubic(0, 1, value); }
  static float EaseInQuart(float value) { return EaseInQuart(0, 1, value); }
  static float EaseOutQuart(float value) { return EaseOutQuart(0, 1, value); }
  static float EaseInOutQuart(float value) { return EaseInOutQuart(0, 1, value); }
  static float EaseInQuint(float value) { return EaseInQuint(0, 1, value); }
  static float EaseOutQuint(float value) { return EaseOutQuint(0, 1, value); }
  static float EaseInOutQuint(float value) { return EaseInOutQuint(0, 1, value); }
  // The ints 0 and 1 become floats by a standard conversion, which overload resolution prefers to
  // a user-defined one, so this reaches the float curve and not the Vec3 form of the same name.
  static float EaseInSine(float value) { return EaseInSine(0, 1, value); }
  static float EaseOutSine(float value) { return EaseOutSine(0, 1, value); }
  static float EaseInOutSine(float value) { return EaseInOutSine(0, 1, value); }
  static float EaseInExpo(float value) { return EaseInExpo(0, 1, value); }
  static float EaseOutExpo(float value) { return EaseOutExpo(0, 1, value); }
  static float EaseInOutExpo(float value) { return EaseInOutExpo(0, 1, value); }
  static float EaseInCirc(float value) { return EaseInCirc(0, 1, value); }
  static float EaseOutCirc(float value) { return EaseOutCirc(0, 1, value); }
  static float EaseInOutCirc(float value) { return EaseInOutCirc(0, 1, value); }
  static float EaseInBounce(float value) { return EaseInBounce(0, 1, value); }
  static float EaseOutBounce(float value) { return EaseOutBounce(0, 1, value); }
  static float EaseInOutBounce(float value) { return EaseInOutBounce(0, 1, value); }
  static float EaseInBack(float value) { return EaseInBack(0, 1, value); }
  static float EaseOutBack(float value) { return EaseOutBack(0, 1, value); }
  static float EaseInOutBack(float value) { return EaseInOutBack(0, 1, value); }
  static float EaseInElastic(float value) { return EaseInElastic(0, 1, value); }
  static float EaseOutElastic(float value) { return EaseOutElastic(0, 1, value); }
  static float EaseInOutElastic(float value) { return EaseInOutElastic(0, 1, value); }

  // Component-wise forms.
  static engine::Vec3 EaseInSine(engine::Vec3 start, engine::Vec3 end, float value);
  // One progress drives x, y and z alike, so the point travels the straight line from start to end
  // and only its speed is eased.
  static engine::Vec3 EaseOutSine(engine::Vec3 start, engine::Vec3 end, float value);
  static engine::Vec3 EaseOutCirc(engine::Vec3 start, engine::Vec3 end, float value);
  // Spherical interpolation of directions with the length interpolated linearly; value clamped.
  static engine::Vec3 Slerp(engine::Vec3 start, engine::Vec3 end, float value);
};

}  // namespace ZarvoGames
