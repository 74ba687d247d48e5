#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/system/FileReader.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kFadeIn = 0.001f;
constexpr float kFadeOut = 0.005f;
constexpr int kFilterBlock = 32;  // samples between filter coefficient updates while sweeping

// xorshift32: small, fast and the same on every machine.
struct Rng {
  uint32_t state;
  explicit Rng(uint32_t seed) : state(seed ? seed : 0x6d2b79f5u) {}
  float Next() {  // -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (1.0f / 8388608.0f) - 1.0f;
  }
};

// sin(2 pi p) for p in 0..1, within 0.001: a parabola and one refinement step.
inline float FastSin(float p) {
  const float x = p < 0.5f ? p : p - 1.0f;
  const float y = 8.0f * x - 16.0f * x * std::fabs(x);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

inline float Wrap(float p) { return p >= 1.0f ? p - static_cast<float>(static_cast<int>(p)) : p; }

// Band-limits the jump of a saw or square edge (poly BLEP) so high notes are not harsh.
inline float Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

template <Wave W>
void Oscillate(const SoundLayer& l, uint32_t seed, float* out, int n) {
  // Frequencies are stepped per sample, linearly or by a constant ratio.
  const bool exp = l.sweep == Sweep::Exponential && l.freqStart > 0 && l.freqEnd > 0;
  double f = l.freqStart;
  const double step = exp ? std::pow(double(l.freqEnd) / l.freqStart, 1.0 / n) : (double(l.freqEnd) - l.freqStart) / n;
  const bool vibrato = l.vibrato.depth > 0 && l.vibrato.rate > 0;
  const float vibInc = l.vibrato.rate / kRate, vibDepth = l.vibrato.depth / 12.0f;
  const float duty = l.duty, dcOffset = 2.0f * duty - 1.0f;
  Rng rng(seed);
  float phase = 0, vibPhase = 0, vibFactor = 1, held = rng.Next();
  for (int i = 0; i < n; ++i) {
    if (vibrato && (i & 15) == 0) {  // a slow wobble: refreshed every 16 samples
      vibFactor = std::exp2(vibDepth * FastSin(vibPhase));
      vibPhase = Wrap(vibPhase + 16.0f * vibInc);
    }
    const float inc = static_cast<float>(f) * (1.0f / kRate) * vibFactor;
    f = exp ? f * step : f + step;
    float v;
    if constexpr (W == Wave::Sine) {
      v = FastSin(phase);
    } else if constexpr (W == Wave::Triangle) {
      v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    } else if constexpr (W == Wave::Saw) {
      v = 2.0f * phase - 1.0f - Blep(phase, inc);
    } else if constexpr (W == Wave::Square) {
      v = (phase < duty ? 1.0f : -1.0f) - dcOffset + Blep(phase, inc) - Blep(Wrap(phase + 1.0f - duty), inc);
    } else {
      if (inc <= 0) {
        held = rng.Next();  // white
      } else if (phase + inc >= 1.0f) {
        held = rng.Next();  // sample and hold at the layer's frequency
      }
      v = held;
    }
    out[i] = v;
    phase = Wrap(phase + inc);
  }
}

void OscillateLayer(const SoundLayer& l, uint32_t seed, float* out, int n) {
  switch (l.wave) {
    case Wave::Sine: return Oscillate<Wave::Sine>(l, seed, out, n);
    case Wave::Square: return Oscillate<Wave::Square>(l, seed, out, n);
    case Wave::Saw: return Oscillate<Wave::Saw>(l, seed, out, n);
    case Wave::Triangle: return Oscillate<Wave::Triangle>(l, seed, out, n);
    case Wave::Noise: return Oscillate<Wave::Noise>(l, seed, out, n);
  }
}

void ApplyFilter(const Filter& f, float* buf, int n) {
  const float ratio = std::pow(f.cutoffEnd / f.cutoffStart, 1.0f / n);
  const float stepRatio = std::pow(ratio, static_cast<float>(kFilterBlock));
  float cutoff = f.cutoffStart;
  if (f.kind == FilterKind::OnePole) {
    const bool highPass = f.type == FilterType::HighPass;
    float y = 0;
    for (int i0 = 0; i0 < n; i0 += kFilterBlock, cutoff *= stepRatio) {
      const float a = 1.0f - std::exp(-kTwoPi * std::min(cutoff, 0.45f * kRate) / kRate), keep = 1.0f - a;
      const int end = std::min(n, i0 + kFilterBlock);
      for (int i = i0; i < end; ++i) {
        const float x = buf[i];
        y = keep * y + a * x;
        buf[i] = highPass ? x - y : y;
      }
    }
    return;
  }
  // Biquads after the well-known cookbook formulas, direct form I (its feedback path is the
  // shortest chain of dependent operations, which is what bounds the speed here).
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (int i0 = 0; i0 < n; i0 += kFilterBlock, cutoff *= stepRatio) {
    const float w0 = kTwoPi * std::min(cutoff, 0.45f * kRate) / kRate;
    const float cosw = std::cos(w0), alpha = std::sin(w0) / (2.0f * f.q);
    float b0, b1, b2;
    switch (f.type) {
      case FilterType::HighPass: b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = b0; break;
      case FilterType::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
      default: b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = b0; break;
    }
    const float inv = 1.0f / (1.0f + alpha);
    b0 *= inv, b1 *= inv, b2 *= inv;
    const float a1 = -2.0f * cosw * inv, a2 = (1.0f - alpha) * inv;
    const int end = std::min(n, i0 + kFilterBlock);
    for (int i = i0; i < end; ++i) {
      const float x = buf[i];
      const float y = (b0 * x + b1 * x1 + b2 * x2 - a2 * y2) - a1 * y1;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      buf[i] = y;
    }
  }
}

// Multiplies buf[from, to) by offset + range * curve(base + step * i); one loop per curve so each is branch free.
void ScaleByCurve(float* buf, int from, int to, float base, float step, float offset, float range, const Envelope& e) {
  auto run = [&](auto shape) {
    for (int i = from; i < to; ++i) buf[i] *= offset + range * shape(base + step * static_cast<float>(i));
  };
  switch (e.curve == std::floor(e.curve) && e.curve <= 4 ? static_cast<int>(e.curve) : 0) {
    case 1: return run([](float x) { return x; });
    case 2: return run([](float x) { return x * x; });
    case 3: return run([](float x) { return x * x * x; });
    case 4: return run([](float x) { return (x * x) * (x * x); });
    default: {
      const float exponent = e.curve;
      return run([exponent](float x) { return std::pow(std::max(x, 0.0f), exponent); });
    }
  }
}

// Envelope and tremolo in place, segment by segment.
void ApplyEnvelope(const SoundLayer& l, float* buf, int n) {
  const Envelope e = l.env;
  const int attackEnd = std::min(n, static_cast<int>(e.attack * kRate));
  const int decayEnd = std::min(n, attackEnd + static_cast<int>(e.decay * kRate));
  const int releaseStart = std::max(0, n - static_cast<int>(e.release * kRate));
  for (int i = 0; i < attackEnd; ++i) buf[i] *= static_cast<float>(i) / static_cast<float>(attackEnd);
  if (decayEnd > attackEnd) {
    const float step = -1.0f / static_cast<float>(decayEnd - attackEnd);
    ScaleByCurve(buf, attackEnd, decayEnd, 1.0f - step * static_cast<float>(attackEnd), step, e.sustain,
                 1.0f - e.sustain, e);
  }
  if (e.sustain < 1.0f)
    for (int i = decayEnd; i < n; ++i) buf[i] *= e.sustain;
  if (releaseStart < n) {
    const float step = -1.0f / static_cast<float>(n - releaseStart);
    ScaleByCurve(buf, releaseStart, n, static_cast<float>(n) / static_cast<float>(n - releaseStart), step, 0.0f,
                 1.0f, e);
  }
  if (l.tremolo.depth > 0 && l.tremolo.rate > 0) {
    const float depth = l.tremolo.depth, inc = l.tremolo.rate / kRate;
    float phase = 0;
    for (int i = 0; i < n; ++i) {
      buf[i] *= 1.0f - depth * (0.5f + 0.5f * FastSin(phase));
      phase = Wrap(phase + inc);
    }
  }
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::Render(const SoundRecipe& r) {
  const int n = std::max(1, static_cast<int>(std::lround(r.duration * kRate)));
  // A loop renders `fold` samples past its end and lays them over its start, fading the tail
  // out as the head fades in: the last sample then runs on into the first as the signal does.
  const int fold = r.loop > 0 ? std::clamp(static_cast<int>(std::lround(r.loop * kRate)), 1, n) : 0;
  const int total = n + fold;
  mix_.assign(total, 0.0f);
  if (fold > 0) {
    // Fade-in curves over the fold; the tail's fade-out is the same curve read backwards.
    // Tones line up with their own tail (when they run whole cycles), so their weights sum to
    // one; noise does not, so its weights keep the power constant instead.
    linearFade_.resize(fold + 1);
    powerFade_.resize(fold + 1);
    for (int i = 0; i <= fold; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(fold);
      linearFade_[i] = t;
      powerFade_[i] = std::sin(0.5f * 3.14159265f * t);
    }
  }
  for (size_t li = 0; li < r.layers.size(); ++li) {
    const SoundLayer& l = r.layers[li];
    const int start = static_cast<int>(std::lround(l.start * kRate));
    if (start >= n) continue;
    int len = l.length > 0 ? static_cast<int>(std::lround(l.length * kRate)) : total - start;
    len = std::min(len, total - start);
    if (len <= 0) continue;
    layer_.resize(len);
    OscillateLayer(l, r.seed + static_cast<uint32_t>(li) * 0x9e3779b9u, layer_.data(), len);
    if (l.filter.type != FilterType::None) ApplyFilter(l.filter, layer_.data(), len);
    ApplyEnvelope(l, layer_.data(), len);
    float* mix = mix_.data() + start;
    const float* layer = layer_.data();
    const float gain = l.gain;
    for (int i = 0; i < len; ++i) mix[i] += layer[i] * gain;
    const int to = start + len;
    if (fold == 0 || to <= n) continue;
    // The part past the end goes over the start. A layer of set length is an event that runs on
    // past the end: it wraps round as it is. A layer that runs to the end is crossfaded with its
    // own beginning.
    if (l.length > 0) {
      for (int g = n; g < to; ++g) mix_[g - n] += std::exchange(mix_[g], 0.0f);
      continue;
    }
    const std::vector<float>& fade = l.wave == Wave::Noise ? powerFade_ : linearFade_;
    for (int g = n; g < to; ++g) mix_[g - n] += std::exchange(mix_[g], 0.0f) * fade[n + fold - g];
    for (int g = start; g < fold; ++g) mix_[g] -= layer[g - start] * gain * (1.0f - fade[g]);
  }

  if (fold == 0) {
    const int fadeIn = std::min(n / 4, static_cast<int>(kFadeIn * kRate));
    const int fadeOut = std::min(n / 4, static_cast<int>(kFadeOut * kRate));
    for (int i = 0; i < fadeIn; ++i) mix_[i] *= static_cast<float>(i) / fadeIn;
    for (int i = 0; i < fadeOut; ++i) mix_[n - 1 - i] *= static_cast<float>(i) / fadeOut;
  }
  mix_.resize(n);

  float peak = 0;
  for (float v : mix_) peak = std::max(peak, std::fabs(v));
  const float target = std::min(1.0f, r.peak * r.volume);
  const float scale = peak > 1e-9f && std::isfinite(peak) ? target / peak * 32767.0f : 0.0f;
  std::vector<int16_t> samples(n);
  for (int i = 0; i < n; ++i) {
    const float v = std::clamp(mix_[i] * scale, -32767.0f, 32767.0f);
    samples[i] = static_cast<int16_t>(static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f)));  // to nearest
  }
  return std::make_shared<AudioClip>(r.name, std::move(samples));
}

ClipLibrary SoundSynth::RenderLibrary(const nlohmann::json& doc, const std::string& fileLabel, std::string& error) {
  error.clear();
  if (!SoundRecipe::ParseLibrary(doc, fileLabel, recipes_, error)) return {};
  // Each recipe renders on its own (deterministic seeds, no shared state): on the workers,
  // each with its own scratch, so start-up waits for the slowest core's share, not the sum.
  std::vector<std::shared_ptr<AudioClip>> rendered(recipes_.size());
  std::vector<SoundSynth> synths(static_cast<size_t>(Workers::Count()));
  Workers::ForEach(static_cast<int>(recipes_.size()), [&](int i, int worker) {
    const auto at = static_cast<size_t>(i);
    rendered[at] = synths[static_cast<size_t>(worker)].Render(recipes_[at]);
  });
  ClipLibrary clips;
  for (size_t i = 0; i < recipes_.size(); ++i) clips[recipes_[i].name] = std::move(rendered[i]);
  return clips;
}

ClipLibrary SoundSynth::LoadLibrary(const std::string& path, std::string& error) {
  const std::string label = std::filesystem::path(path).filename().string();
  ClipLibrary clips;
  std::string text, readError;
  if (!FileReader::Read(path, text, readError)) {
    error = label + ": cannot open " + readError;
  } else {
    // Parse errors stay in here: the caller gets a message, not an exception.
    nlohmann::json doc;
    bool parsed = true;
    try {
      doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
      error = label + ": invalid JSON: " + e.what();
      parsed = false;
    }
    if (parsed) clips = RenderLibrary(doc, label, error);
  }
  if (!error.empty()) Log::Error("%s", error.c_str());
  return clips;
}

}  // namespace engine
