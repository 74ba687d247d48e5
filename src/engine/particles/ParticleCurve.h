// A value over a particle's life (0..1): straight lines between keys, flat beyond the ends.
// A curve with no keys reads as 1, so an unset curve leaves what it multiplies alone.
#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0;
  float value = 1;
};

class ParticleCurve {
 public:
  ParticleCurve() = default;
  ParticleCurve(std::initializer_list<CurveKey> keys);
  static ParticleCurve Constant(float value) { return {{0, value}}; }
  static ParticleCurve Linear(float from, float to) { return {{0, from}, {1, to}}; }

  // Keeps the keys sorted by time; a key at the same time as another goes after it.
  void AddKey(float time, float value);
  void ClearKeys() { keys_.clear(); }
  const std::vector<CurveKey>& Keys() const { return keys_; }
  bool IsEmpty() const { return keys_.empty(); }

  float Evaluate(float t) const;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
