// Renders sound recipes (data/sounds.json) into clips: mono, 16-bit, 44100 Hz.
//
// Library file: {"_format": "...", "sounds": {"name": recipe, ...}}; keys starting with '_'
// are comments anywhere. Unknown keys are errors, so typos do not pass silently.
//
// Recipe:
//   duration   seconds (required)
//   peak_db    normalisation target, default -6 dBFS: headroom for many sounds at once
//   volume     trim after normalisation, linear (or volume_db): the clip peaks at peak * volume
//   seed       noise seed, default derived from the name (renders are deterministic)
//   loop       seconds, up to the duration: the clip loops. The layers are rendered that much
//              past the end and that part is laid over the start, so the last sample runs on
//              into the first. A layer that runs to the end is crossfaded with its own start
//              (tones keep their level if they run whole cycles, and whole cycles of their
//              vibrato and tremolo, over the duration; noise keeps its power); a layer of set
//              length that runs past the end wraps round as it is. No end fades.
//   layers     list (required), mixed together:
//     wave     sine | square | saw | triangle | noise (required)
//     freq     Hz, or [start, end] swept over the layer (required but for noise). For noise
//              it is the rate a new random value is drawn (a gritty, pitched noise); 0 or none
//              is white noise
//     sweep    exp (default) | linear
//     duty     square's high fraction, default 0.5
//     start    seconds into the sound, default 0
//     length   seconds, default to the end of the sound
//     gain     linear (or gain_db), default 1
//     env      {attack, decay, sustain, release, curve}: attack 0 -> 1, decay 1 -> sustain,
//              release -> 0 before the layer's end; curve 1 is linear, 2..4 fall fast first
//     vibrato  {rate Hz, depth semitones}; tremolo {rate Hz, depth 0..1}
//     filter   {type lowpass | highpass | bandpass, kind biquad (default) | onepole,
//              cutoff Hz or [start, end] swept exponentially, q (biquad, default 0.707)}
// A one-shot's mix gets a 1 ms fade-in and a 5 ms fade-out against clicks; then the mix is
// scaled to its peak.
//
// Errors name the file, sound, layer (counted from 0) and field:
//   "sounds.json: sound 'coin': layer 1: unknown wave 'sqare'"
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

using ClipLibrary = std::map<std::string, std::shared_ptr<AudioClip>>;

class SoundSynth {
 public:
  std::shared_ptr<AudioClip> Render(const SoundRecipe& recipe);
  // Parses and renders a library document; on failure returns nothing and sets error.
  ClipLibrary RenderLibrary(const nlohmann::json& doc, const std::string& fileLabel, std::string& error);
  // Reads, parses and renders a library file; on failure logs, sets error and returns nothing.
  ClipLibrary LoadLibrary(const std::string& path, std::string& error);

 private:
  // Scratch reused from sound to sound.
  std::vector<float> mix_;
  std::vector<float> layer_;
  std::vector<float> linearFade_, powerFade_;  // a loop's fold
  std::vector<SoundRecipe> recipes_;
};

}  // namespace engine
