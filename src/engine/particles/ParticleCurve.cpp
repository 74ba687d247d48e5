/*
 * Keeps curve keys in time order as they are added and reads values between them by linear
 * interpolation.
 */
#include "engine/particles/ParticleCurve.h"

#include <algorithm>

namespace engine {

ParticleCurve::ParticleCurve(std::initializer_list<CurveKey> keys) {
  for (const CurveKey& k : keys) AddKey(k.time, k.value);
}

void ParticleCurve::AddKey(float time, float value) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
  keys_.insert(at, CurveKey{time, value});
}

float ParticleCurve::Evaluate(float t) const {
  if (keys_.empty()) return 1;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Starting at 1 leaves a key before hi, and the end checks above ensure the scan stops inside
  // the list.
  size_t hi = 1;
  while (keys_[hi].time < t) ++hi;
  const CurveKey& a = keys_[hi - 1];
  const CurveKey& b = keys_[hi];
  float span = b.time - a.time;
  return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
}

}  // namespace engine
