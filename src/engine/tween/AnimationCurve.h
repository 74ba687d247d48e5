// A curve through keyframes with Hermite segments between them, held at the end values
// outside the keys. Used as a custom ease and for designer-shaped values.
#pragma once
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key; an infinite tangent holds the value (a step)
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line between two keys.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: slow in, slow out.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Keeps the keys ordered by time; returns the new key's index. A key at the time of an
  // existing one replaces it.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void Clear() { keys_.clear(); }
  int Length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[index]; }
  const std::vector<Keyframe>& Keys() const { return keys_; }

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  // Evaluates at t in 0..1 spread over the keys' time span (used when the curve is an ease).
  float EvaluateNormalized(float t) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
