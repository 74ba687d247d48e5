/*
 * Looks up a colour by position in two independent key lists, one for colour and one for alpha.
 * The key-taking constructor and FromColors both go through SetKeys, which clamps and sorts the
 * keys. Evaluate depends on that order, because Locate finds the neighbouring keys by scanning
 * forward in time.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

namespace engine {

namespace {

// The pair of keys around t and the blend between them; both indices equal at the ends.
template <class Key>
void Locate(const std::vector<Key>& keys, float t, GradientMode mode, size_t& lo, size_t& hi, float& f) {
  // Stops at the first key at or after t, so a t exactly on a key's time picks that key as the
  // upper one.
  size_t next = 0;
  while (next < keys.size() && keys[next].time < t) ++next;
  if (next == 0 || next == keys.size() || mode == GradientMode::Fixed) {
    // The keys must not be empty, or the size minus one would wrap; Evaluate checks this first. In
    // Fixed mode with keys at 0.3 and 1, t = 0.5 takes the key at 1.
    lo = hi = std::min(next, keys.size() - 1);
    f = 0;
    return;
  }
  lo = next - 1;
  hi = next;
  float span = keys[hi].time - keys[lo].time;
  // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
  f = span > 0 ? (t - keys[lo].time) / span : 1.0f;
}

}  // namespace

ColorGradient::ColorGradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                             GradientMode mode)
    : mode_(mode) {
  SetKeys(std::move(colors), std::move(alphas));
}

ColorGradient ColorGradient::FromColors(std::span<const Color> colors) {
  std::vector<GradientColorKey> c;
  std::vector<GradientAlphaKey> a;
  c.reserve(colors.size());
  a.reserve(colors.size());
  // Three colours give a step of 0.5; a single colour sits at 0 and avoids a division by zero.
  const float step = colors.size() > 1 ? 1.0f / static_cast<float>(colors.size() - 1) : 0.0f;
  for (size_t i = 0; i < colors.size(); ++i) {
    float t = static_cast<float>(i) * step;
    c.push_back({colors[i], t});
    a.push_back({colors[i].a, t});
  }
  return ColorGradient(std::move(c), std::move(a));
}

void ColorGradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  for (auto& k : colors) k.time = Mathf::Clamp01(k.time);
  for (auto& k : alphas) k.time = Mathf::Clamp01(k.time);
  auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
  // Stable, so keys sharing a time keep the order they were given in, which makes a hard edge: the
  // first applies at that time, the last just after it.
  std::stable_sort(colors.begin(), colors.end(), byTime);
  std::stable_sort(alphas.begin(), alphas.end(), byTime);
  colors_ = std::move(colors);
  alphas_ = std::move(alphas);
}

Color ColorGradient::Evaluate(float t) const {
  t = Mathf::Clamp01(t);
  Color out = Color::White();
  size_t lo = 0, hi = 0;
  float f = 0;
  if (!colors_.empty()) {
    Locate(colors_, t, mode_, lo, hi, f);
    out = Color::Lerp(colors_[lo].color, colors_[hi].color, f);
  }
  out.a = 1;
  if (!alphas_.empty()) {
    Locate(alphas_, t, mode_, lo, hi, f);
    out.a = Mathf::LerpUnclamped(alphas_[lo].alpha, alphas_[hi].alpha, f);
  }
  return out;
}

}  // namespace engine
