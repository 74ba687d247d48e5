// A synthesised sound as data: its length, level and layers (see SoundSynth.h for the JSON).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class Sweep { Linear, Exponential };
enum class FilterType { None, LowPass, HighPass, BandPass };
enum class FilterKind { Biquad, OnePole };

struct Envelope {
  float attack = 0.002f;  // seconds
  float decay = 0;        // seconds, from 1 down to sustain
  float sustain = 1;      // level 0..1
  float release = 0.01f;  // seconds before the layer's end, down to 0
  float curve = 1;        // 1 linear; higher falls faster first (percussive)
};

struct Modulation {
  float rate = 0;   // Hz
  float depth = 0;  // vibrato: semitones; tremolo: 0..1 of the level
};

struct Filter {
  FilterType type = FilterType::None;
  FilterKind kind = FilterKind::Biquad;
  float cutoffStart = 1000, cutoffEnd = 1000;  // Hz, swept exponentially over the layer
  float q = 0.7071f;                           // biquad only
};

struct SoundLayer {
  Wave wave = Wave::Sine;
  float freqStart = 440, freqEnd = 440;  // Hz; noise: the hold rate (0: new value every sample)
  Sweep sweep = Sweep::Exponential;
  float duty = 0.5f;   // square only
  float start = 0;     // seconds into the sound
  float length = -1;   // seconds; below 0: to the end of the sound
  float gain = 1;      // linear
  Envelope env;
  Modulation vibrato, tremolo;
  Filter filter;
};

struct SoundRecipe {
  std::string name;
  float duration = 0.2f;  // seconds
  float peak = 0.5f;      // normalisation target, linear (-6 dBFS)
  float volume = 1;       // trim after normalisation, linear: the clip peaks at peak * volume
  uint32_t seed = 0;      // noise; 0: derived from the name
  // Seconds rendered past the end and folded onto the start, so the clip loops without a
  // seam; 0: a one-shot with faded ends.
  float loop = 0;
  std::vector<SoundLayer> layers;

  // One sound from its JSON object; the error names the sound and the field.
  static bool Parse(const nlohmann::json& j, const std::string& name, SoundRecipe& out, std::string& error);
  // Every sound of a library document ({"sounds": {name: recipe, ...}}); errors start with fileLabel.
  static bool ParseLibrary(const nlohmann::json& doc, const std::string& fileLabel, std::vector<SoundRecipe>& out,
                           std::string& error);
};

}  // namespace engine
