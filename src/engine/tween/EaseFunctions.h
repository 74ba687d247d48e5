// The easing formulas: progress t in 0..1 (clamped) to eased progress.
#pragma once
#include "engine/tween/Ease.h"

namespace engine {

class EaseFunctions {
 public:
  // Back eases overshoot by this much by default.
  static constexpr float kDefaultOvershoot = 1.70158f;

  // With the default parameters of each ease: back overshoot 1.70158, elastic amplitude 1
  // and its usual period, one flash without decay.
  static float Evaluate(Ease ease, float t);
  // overshoot: back overshoot, elastic amplitude, or the number of flashes (each one goes to
  // the end value and back). period: elastic period (0 = default); for flashes -1..1, the
  // decay of the flashes (0 = none, > 0 weaker towards the end, < 0 weaker at the start).
  static float Evaluate(Ease ease, float t, float overshoot, float period);

  static float DefaultOvershoot(Ease ease);
};

}  // namespace engine
