/*
 * Maps a progress value, 0 at the start and 1 at the end, to a point between two values along a
 * chosen curve. Most curves work out a fraction of the way and leave the mixing to Ease; the
 * vector versions run a scalar curve on each axis, and Slerp turns a direction instead. Nothing is
 * kept between calls. Only Linear, Spring and Slerp clamp the progress; the other curves use it as
 * given, so the caller keeps it between 0 and 1.
 */
#include "common/EaseFunctionHelper.h"

#include <algorithm>
#include <cmath>

namespace ZarvoGames {

namespace {

constexpr float kPi = engine::kPi;
// Makes the back curves swing about 10% of the range past an end.
constexpr float kBackOvershoot = 1.70158f;
// One full wave of the elastic curves and Punch takes 0.3 of the progress in the formulas.
constexpr float kElasticPeriod = 0.3f;

// f is not clamped, because the back, elastic and spring curves need to go past start or end.
float Ease(float start, float end, float f) { return start + (end - start) * f; }

float OutBounce(float v) {
  if (v < 1 / 2.75f) return 7.5625f * v * v;
  if (v < 2 / 2.75f) {
    v -= 1.5f / 2.75f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 2.5f / 2.75f) {
    v -= 2.25f / 2.75f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 2.625f / 2.75f;
  return 7.5625f * v * v + 0.984375f;
}

// OutBounce run backwards and upside down, so the small bounces come first.
float InBounce(float v) { return 1 - OutBounce(1 - v); }

}  // namespace

float EaseFunctionHelper::Linear(float start, float end, float value) {
  return Ease(start, end, std::clamp(value, 0.0f, 1.0f));
}

float EaseFunctionHelper::Spring(float start, float end, float value) {
  float v = std::clamp(value, 0.0f, 1.0f);
  // The sine swing fades out as v nears 1, where the result is exactly 1. At v = 0.5 it is already
  // about 1.05, past the end. The clamp above matters to pow, which gives NaN for a negative base
  // with the power 2.2.
  v = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
  return Ease(start, end, v);
}

float EaseFunctionHelper::EaseInQuad(float s, float e, float v) { return Ease(s, e, v * v); }
float EaseFunctionHelper::EaseOutQuad(float s, float e, float v) { return Ease(s, e, -v * (v - 2)); }
// The InOut curves double v and give each half of the range its own formula. Here u restarts from
// 0 in the second half: v = 0.75 gives u = 0.5 and a fraction of 0.875.
float EaseFunctionHelper::EaseInOutQuad(float s, float e, float v) {
  float u = v * 2;
  if (u < 1) return Ease(s, e, u * u / 2);
  u -= 1;
  return Ease(s, e, -(u * (u - 2) - 1) / 2);
}

float EaseFunctionHelper::EaseInCubic(float s, float e, float v) { return Ease(s, e, v * v * v); }
float EaseFunctionHelper::EaseOutCubic(float s, float e, float v) {
  float u = v - 1;
  return Ease(s, e, u * u * u + 1);
}
float EaseFunctionHelper::EaseInOutCubic(float s, float e, float v) {
  float u = v * 2;
  if (u < 1) return Ease(s, e, u * u * u / 2);
  // Now u runs from -1 to 0, so the cube rises to 0 and the added 2 lifts the half into place: v =
  // 0.75 gives (-0.125 + 2) / 2 = 0.9375.
  u -= 2;
  return Ease(s, e, (u * u * u + 2) / 2);
}

float EaseFunctionHelper::EaseInQuart(float s, float e, float v) { return Ease(s, e, v * v * v * v); }
float EaseFunctionHelper::EaseOutQuart(float s, float e, float v) {
  float u = v - 1;
  // An even power loses the sign of u, so the sign is turned outside; the cubic and quintic
  // versions need no such turn.
  return Ease(s, e, -(u * u * u * u - 1));
}
float EaseFunctionHelper::EaseInOutQuart(float s, float e, float v) {
  float u = v * 2;
  if (u < 1) return Ease(s, e, u * u * u * u / 2);
  u -= 2;
  return Ease(s, e, -(u * u * u * u - 2) / 2);
}

float EaseFunctionHelper::EaseInQuint(float s, float e, float v) { return Ease(s, e, v * v * v * v * v); }
float EaseFunctionHelper::EaseOutQuint(float s, float e, float v) {
  float u = v - 1;
  return Ease(s, e, u * u * u * u * u + 1);
}
float EaseFunctionHelper::EaseInOutQuint(float s, float e, float v) {
  float u = v * 2;
  if (u < 1) return Ease(s, e, u * u * u * u * u / 2);
  u -= 2;
  return Ease(s, e, (u * u * u * u * u + 2) / 2);
}

float EaseFunctionHelper::EaseInSine(float s, float e, float v) { return Ease(s, e, 1 - std::cos(v * (kPi / 2))); }
float EaseFunctionHelper::EaseOutSine(float s, float e, float v) { return Ease(s, e, std::sin(v * (kPi / 2))); }
float EaseFunctionHelper::EaseInOutSine(float s, float e, float v) {
  return Ease(s, e, -(std::cos(kPi * v) - 1) / 2);
}

// The exponential curves come close to their flat end without touching it: at v = 0 this one is
// 1/1024 of the way, and EaseOutExpo stops as far short at v = 1.
float EaseFunctionHelper::EaseInExpo(float s, float e, float v) { return Ease(s, e, std::pow(2.0f, 10 * (v - 1))); }
float EaseFunctionHelper::EaseOutExpo(float s, float e, float v) { return Ease(s, e, 1 - std::pow(2.0f, -10 * v)); }
float EaseFunctionHelper::EaseInOutExpo(float s, float e, float v) {
  float u = v * 2;
  if (u < 1) return Ease(s, e, std::pow(2.0f, 10 * (u - 1)) / 2);
  u -= 1;
  return Ease(s, e, (2 - std::pow(2.0f, -10 * u)) / 2);
}

// The root needs v between -1 and 1; beyond that the result is NaN. v = 0.6 gives 1 - 0.8 = 0.2.
float EaseFunctionHelper::EaseInCirc(float s, float e, float v) { return Ease(s, e, 1 - std::sqrt(1 - v * v)); }
float EaseFunctionHelper::EaseOutCirc(float s, float e, float v) {
  float u = v - 1;
  return Ease(s, e, std::sqrt(1 - u * u));
}
float EaseFunctionHelper::EaseInOutCirc(float s, float e, float v) {
  float u = v * 2;
  if (u < 1) return Ease(s, e, -(std::sqrt(1 - u * u) - 1) / 2);
  u -= 2;
  return Ease(s, e, (std::sqrt(1 - u * u) + 1) / 2);
}

float EaseFunctionHelper::EaseInBounce(float s, float e, float v) { return Ease(s, e, InBounce(v)); }
float EaseFunctionHelper::EaseOutBounce(float s, float e, float v) { return Ease(s, e, OutBounce(v)); }
float EaseFunctionHelper::EaseInOutBounce(float s, float e, float v) {
  if (v < 0.5f) return Ease(s, e, InBounce(v * 2) / 2);
  return Ease(s, e, OutBounce(v * 2 - 1) / 2 + 0.5f);
}

float EaseFunctionHelper::EaseInBack(float s, float e, float v) {
  return Ease(s, e, v * v * ((kBackOvershoot + 1) * v - kBackOvershoot));
}
float EaseFunctionHelper::EaseOutBack(float s, float e, float v) {
  float u = v - 1;
  return Ease(s, e, u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1);
}
float EaseFunctionHelper::EaseInOutBack(float s, float e, float v) {
  // Each half is scaled down by two, which would also halve the swing; the larger factor keeps it
  // near 10% of the whole range.
  const float k = kBackOvershoot * 1.525f;
  float u = v * 2;
  if (u < 1) return Ease(s, e, u * u * ((k + 1) * u - k) / 2);
  float w = u - 2;
  return Ease(s, e, (w * w * ((k + 1) * w + k) + 2) / 2);
}

// Gives an offset around zero, not a point between two values, for the caller to add to a resting
// value. The wave is strongest early and fades. At value 1 the formula would leave a small
// remainder, so the ends return exactly 0.
float EaseFunctionHelper::Punch(float amplitude, float value) {
  if (value == 0 || value == 1) return 0;
  return amplitude * std::pow(2.0f, -10 * value) * std::sin(value * (2 * kPi) / kElasticPeriod);
}

float EaseFunctionHelper::EaseInElastic(float s, float e, float v) {
  if (v == 0) return s;
  if (v == 1) return e;
  // A quarter period puts the sine at -1 when u is 0, so the curve meets the end value there.
  const float shift = kElasticPeriod / 4;
  float u = v - 1;
  return Ease(s, e, -(std::pow(2.0f, 10 * u) * std::sin((u - shift) * (2 * kPi) / kElasticPeriod)));
}
float EaseFunctionHelper::EaseOutElastic(float s, float e, float v) {
  if (v == 0) return s;
  if (v == 1) return e;
  const float shift = kElasticPeriod / 4;
  return Ease(s, e, std::pow(2.0f, -10 * v) * std::sin((v - shift) * (2 * kPi) / kElasticPeriod) + 1);
}
float EaseFunctionHelper::EaseInOutElastic(float s, float e, float v) {
  if (v == 0) return s;
  if (v == 1) return e;
  const float shift = kElasticPeriod / 4;
  // u runs from -1 to 1, growing waves before 0 and fading ones after; both branches give 0.5 at
  // the middle.
  float u = v * 2 - 1;
  float wave = std::sin((u - shift) * (2 * kPi) / kElasticPeriod);
  if (u < 0) return Ease(s, e, -0.5f * std::pow(2.0f, 10 * u) * wave);
  return Ease(s, e, 0.5f * std::pow(2.0f, -10 * u) * wave + 1);
}

engine::Vec3 EaseFunctionHelper::EaseInSine(engine::Vec3 s, engine::Vec3 e, float v) {
  return {EaseInSine(s.x, e.x, v), EaseInSine(s.y, e.y, v), EaseInSine(s.z, e.z, v)};
}
engine::Vec3 EaseFunctionHelper::EaseOutSine(engine::Vec3 s, engine::Vec3 e, float v) {
  return {EaseOutSine(s.x, e.x, v), EaseOutSine(s.y, e.y, v), EaseOutSine(s.z, e.z, v)};
}
engine::Vec3 EaseFunctionHelper::EaseOutCirc(engine::Vec3 s, engine::Vec3 e, float v) {
  return {EaseOutCirc(s.x, e.x, v), EaseOutCirc(s.y, e.y, v), EaseOutCirc(s.z, e.z, v)};
}

// Turns the direction at an even rate while the length changes linearly: from (2, 0, 0) to (0, 4,
// 0) at 0.5 gives length 3 at 45 degrees, about (2.12, 2.12, 0).
engine::Vec3 EaseFunctionHelper::Slerp(engine::Vec3 start, engine::Vec3 end, float value) {
  float t = std::clamp(value, 0.0f, 1.0f);
  float la = start.Length(), lb = end.Length();
  // A vector of almost no length has no direction to divide out, so the straight line is used.
  if (la < 1e-6f || lb < 1e-6f) return engine::Vec3::Lerp(start, end, t);
  engine::Vec3 a = start / la, b = end / lb;
  // Rounding can push the product just past 1, where acos would give NaN.
  float dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
  float angle = std::acos(dot);
  float length = la + (lb - la) * t;
  // For nearly equal directions the sine below is too close to zero to divide by; a straight mix
  // brought back to unit length is as good at this angle.
  if (angle < 1e-4f) return engine::Vec3::Lerp(a, b, t).Normalized() * length;
  float sinAngle = std::sin(angle);
  if (sinAngle < 1e-6f) return engine::Vec3::Lerp(start, end, t);  // opposite: no unique arc
  engine::Vec3 dir = a * (std::sin((1 - t) * angle) / sinAngle) + b * (std::sin(t * angle) / sinAngle);
  return dir * length;
}

}  // namespace ZarvoGames
