/*
 * Turns linear progress into eased progress. The public Evaluate clamps t to 0..1, then picks a
 * formula by ease; the helpers here count on that clamp. Overshoot and period matter only to the
 * elastic, back and flash families, each of which reads them its own way. The short overload
 * passes DefaultOvershoot and a period of 0, which the elastic helpers replace with their own
 * period and Flash takes as no decay.
 */
#include "engine/tween/EaseFunctions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float Pow(float v, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= v;
  return r;
}

float InPower(float t, int n) { return Pow(t, n); }
float OutPower(float t, int n) { return 1 - Pow(1 - t, n); }
// Both halves give 0.5 at t = 0.5. For n = 3 the first is 4 * t^3 = 0.5 and the second 1 - 1 *
// 0.5.
float InOutPower(float t, int n) { return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(2 - 2 * t, n) * 0.5f; }

float OutBounce(float t) {
  // n is d squared, so the first parabola reaches 1 exactly at t = 1 / d. The later arcs are
  // shifted so that they also touch 1 at their joins: the second is centred on 1.5 / d, and half a
  // step of 0.5 / d away it gives 0.25 + 0.75. Changing one constant alone breaks the joins.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Phase shift of an elastic wave so that it starts at zero for the given amplitude.
float ElasticShift(float& amplitude, float period) {
  // asin(1 / amplitude) needs an amplitude of at least 1. A smaller one is raised through the
  // reference, so the caller's wave uses the raised value too; a quarter period is what asin(1)
  // would give.
  if (amplitude < 1) {
    amplitude = 1;
    return period / 4;
  }
  return period / kTwoPi * std::asin(1 / amplitude);
}

float InElastic(float t, float a, float p) {
  // The ends are returned outright because the wave is only scaled down to 2^-10 at t = 0, not to
  // zero.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.3f;
  float s = ElasticShift(a, p);
  float u = t - 1;
  return -(a * std::pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.3f;
  float s = ElasticShift(a, p);
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (p <= 0) p = 0.45f;
  float s = ElasticShift(a, p);
  float u = 2 * t - 1;
  float wave = std::sin((u - s) * kTwoPi / p);
  // The halves meet at 0.5: at u = 0 the shift makes the wave -1 / a, so this side tends to 0.5
  // and the other gives -0.5 + 1.
  if (u < 0) return -0.5f * a * std::pow(2.0f, 10 * u) * wave;
  return 0.5f * a * std::pow(2.0f, -10 * u) * wave + 1;
}

// Negative while t is below s / (s + 1), about 0.63 for the default overshoot; this is the pull
// back before the move.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }
float OutBack(float t, float s) {
  float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
float InOutBack(float t, float s) {
  s *= 1.525f;
  float u = 2 * t;
  if (u < 1) return u * u * ((s + 1) * u - s) * 0.5f;
  u -= 2;
  return (u * u * ((s + 1) * u + s) + 2) * 0.5f;
}

// One leg of a flash, s in 0..1 from the leg's start value to its end value.
float FlashLeg(Ease ease, float s) {
  switch (ease) {
    case Ease::InFlash: return s * s;
    case Ease::OutFlash: return 1 - (1 - s) * (1 - s);
    case Ease::InOutFlash: return InOutPower(s, 2);
    default: return s;
  }
}

// The value goes 0 -> 1 -> 0 `count` times; the decay scales each flash as a whole, so the
// curve stays continuous where one flash ends and the next begins.
float Flash(Ease ease, float t, float count, float period) {
  // A count of zero or less still gives one flash.
  int n = std::max(1, static_cast<int>(std::lround(count)));
  float scaled = t * n;
  // At t = 1 scaled equals n; the cap keeps k on the last flash with u = 1, so the curve ends at 0
  // rather than starting another flash.
  int k = std::min(static_cast<int>(scaled), n - 1);
  float u = scaled - k;
  float shape = u < 0.5f ? FlashLeg(ease, u * 2) : 1 - FlashLeg(ease, u * 2 - 1);
  period = std::clamp(period, -1.0f, 1.0f);
  float peak = (k + 0.5f) / n;
  // The weight depends on the middle of the flash, not on t. With two flashes the peaks are 0.25
  // and 0.75: period 1 gives weights 0.75 and 0.25, period -1 gives 0.25 and 0.75.
  float weight = period >= 0 ? 1 - period * peak : 1 + period * (1 - peak);
  return shape * weight;
}

}  // namespace

float EaseFunctions::DefaultOvershoot(Ease ease) {
  switch (ease) {
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return 1;
    default: return kDefaultOvershoot;
  }
}

float EaseFunctions::Evaluate(Ease ease, float t) { return Evaluate(ease, t, DefaultOvershoot(ease), 0); }

float EaseFunctions::Evaluate(Ease ease, float t, float overshoot, float period) {
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) * 0.5f;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) * 0.5f : (2 - std::pow(2.0f, 10 - 20 * t)) * 0.5f;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc: {
      float u = 2 * t;
      if (u < 1) return (1 - std::sqrt(1 - u * u)) * 0.5f;
      u -= 2;
      return (std::sqrt(1 - u * u) + 1) * 0.5f;
    }
    case Ease::InElastic: return InElastic(t, overshoot, period);
    case Ease::OutElastic: return OutElastic(t, overshoot, period);
    case Ease::InOutElastic: return InOutElastic(t, overshoot, period);
    case Ease::InBack: return InBack(t, overshoot);
    case Ease::OutBack: return OutBack(t, overshoot);
    case Ease::InOutBack: return InOutBack(t, overshoot);
    // The bounce-out curve mirrored in both time and value.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return Flash(ease, t, overshoot, period);
    // Count is not an ease and falls through to linear. With no default label, compilers can warn
    // about an ease that has no case.
    case Ease::Count: break;
  }
  return t;
}

}  // namespace engine
