/*
 * Turns the JSON of a sound library into range-checked recipes for SoundSynth. ParseLibrary walks
 * the named sounds, Parse reads one of them and ReadLayer each of its layers, with small readers
 * below for single fields. A reader returns false after writing an error that starts with its
 * place, and the calls are chained so that the first failure ends the parse and is the one
 * reported. Optional keys that are absent leave the output as it was, so the defaults come from
 * the freshly built structs.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Every parse step takes the place it reads ("sound 'coin': layer 1: ") to prefix its error.
bool Fail(const std::string& where, const std::string& what, std::string& error) {
  // Returns false so that a reader can report and give up in one return statement.
  error = where + what;
  return false;
}

// %g drops trailing zeros, so limits read as 0.01 or 22000 in the messages.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Keys starting with '_' are comments.
bool CheckKeys(const json& obj, std::initializer_list<const char*> allowed, const std::string& where,
               std::string& error) {
  // Since an absent key quietly keeps its default, a misspelt one would go unnoticed without this
  // check.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) return Fail(where, "unknown field '" + key + "'", error);
  }
  return true;
}

// Absent keys keep the default.
bool ReadNumber(const json& obj, const char* key, double lo, double hi, float& out, const std::string& where,
                std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number()) return Fail(where, std::string("'") + key + "' must be a number", error);
  const double v = it->get<double>();
  // The negated form makes NaN fail as well, as every comparison with it is false.
  if (!(v >= lo && v <= hi))
    return Fail(where, std::string("'") + key + "' must be in " + Number(lo) + ".." + Number(hi) + " (is " +
                           Number(v) + ")", error);
  out = static_cast<float>(v);
  return true;
}

// A number for a constant value, or [start, end] for a sweep.
bool ReadSweep(const json& obj, const char* key, double lo, double hi, float& start, float& end,
               const std::string& where, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (it->is_number()) {
    // ReadNumber looks the key up again to apply the range check; copying start to end then gives
    // a sweep that stays put.
    if (!ReadNumber(obj, key, lo, hi, start, where, error)) return false;
    end = start;
    return true;
  }
  if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return Fail(where, std::string("'") + key + "' must be a number or [start, end]", error);
  // The two values are wrapped in an object so that ReadNumber can check them under the names
  // start and end. For [0, 800] on a tone's freq the error ends in "freq: 'start' must be in
  // 1..22000 (is 0)".
  const json pair = {{"start", (*it)[0]}, {"end", (*it)[1]}};
  const std::string inner = where + key + ": ";
  return ReadNumber(pair, "start", lo, hi, start, inner, error) && ReadNumber(pair, "end", lo, hi, end, inner, error);
}

// Names must match exactly, including case. On an unknown name out keeps its old value and the
// error quotes the text found.
template <class E>
bool ReadChoice(const json& obj, const char* key, std::initializer_list<std::pair<const char*, E>> choices, E& out,
                const std::string& where, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_string()) return Fail(where, std::string("'") + key + "' must be a text", error);
  const std::string& value = it->get_ref<const std::string&>();
  for (const auto& [name, e] : choices)
    if (value == name) {
      out = e;
      return true;
    }
  return Fail(where, std::string("unknown ") + key + " '" + value + "'", error);
}

// A level as a linear factor under `key` or in decibels under `key`_db, not both.
bool ReadLevel(const json& obj, const std::string& key, double maxLinear, float& out, const std::string& where,
               std::string& error) {
  const std::string dbKey = key + "_db";
  const bool linear = obj.contains(key), db = obj.contains(dbKey);
  if (linear && db) return Fail(where, "give '" + key + "' or '" + dbKey + "', not both", error);
  if (linear) return ReadNumber(obj, key.c_str(), 0, maxLinear, out, where, error);
  if (!db) return true;
  float v = 0;
  // The upper limit is maxLinear in decibels, so both spellings allow the same loudest level: 16
  // becomes about 24.08 dB and 4 about 12.04 dB. The lowest level here is -80 dB, a factor of
  // 0.0001; full silence needs the linear key with 0.
  if (!ReadNumber(obj, dbKey.c_str(), -80, 20 * std::log10(maxLinear), v, where, error)) return false;
  out = std::pow(10.0f, v / 20.0f);
  return true;
}

// Null has two meanings, told apart by ok: true when the key is absent, which is fine, and false
// when the value is not an object, with the error set. Callers therefore return ok when they get
// null. A JSON null counts as the wrong type. The pointer refers into obj and is valid only as
// long as that is.
const json* Object(const json& obj, const char* key, const std::string& where, std::string& error, bool& ok) {
  ok = true;
  auto it = obj.find(key);
  if (it == obj.end()) return nullptr;
  if (!it->is_object()) {
    ok = Fail(where, std::string("'") + key + "' must be an object", error);
    return nullptr;
  }
  return &*it;
}

// The unit of depth depends on the caller, which sets its limit: 24 semitones (two octaves) for
// vibrato, 1 for tremolo, where a larger depth would turn the level negative.
bool ReadModulation(const json& obj, const char* key, double maxDepth, Modulation& out, const std::string& where,
                    std::string& error) {
  bool ok = true;
  const json* m = Object(obj, key, where, error, ok);
  if (!m) return ok;
  const std::string inner = where + key + ": ";
  return CheckKeys(*m, {"rate", "depth"}, inner, error) && ReadNumber(*m, "rate", 0, 100, out.rate, inner, error) &&
         ReadNumber(*m, "depth", 0, maxDepth, out.depth, inner, error);
}

bool ReadEnvelope(const json& obj, Envelope& out, const std::string& where, std::string& error) {
  bool ok = true;
  const json* e = Object(obj, "env", where, error, ok);
  if (!e) return ok;
  const std::string inner = where + "env: ";
  return CheckKeys(*e, {"attack", "decay", "sustain", "release", "curve"}, inner, error) &&
         ReadNumber(*e, "attack", 0, 10, out.attack, inner, error) &&
         ReadNumber(*e, "decay", 0, 10, out.decay, inner, error) &&
         ReadNumber(*e, "sustain", 0, 1, out.sustain, inner, error) &&
         ReadNumber(*e, "release", 0, 10, out.release, inner, error) &&
         ReadNumber(*e, "curve", 0.1, 8, out.curve, inner, error);
}

bool ReadFilter(const json& obj, Filter& out, const std::string& where, std::string& error) {
  bool ok = true;
  const json* f = Object(obj, "filter", where, error, ok);
  if (!f) return ok;
  const std::string inner = where + "filter: ";
  if (!CheckKeys(*f, {"type", "kind", "cutoff", "q"}, inner, error)) return false;
  // Once a filter object is present, these two keys are required; otherwise the type would stay
  // None and the synth would skip the filter without a word.
  if (!f->contains("type")) return Fail(inner, "missing 'type'", error);
  if (!f->contains("cutoff")) return Fail(inner, "missing 'cutoff'", error);
  // The lower limits keep the synth's arithmetic defined: ApplyFilter divides by cutoffStart to
  // get its sweep ratio and by q to get the biquad's alpha.
  if (!ReadChoice<FilterType>(*f, "type",
                              {{"lowpass", FilterType::LowPass},
                               {"highpass", FilterType::HighPass},
                               {"bandpass", FilterType::BandPass}},
                              out.type, inner, error) ||
      !ReadChoice<FilterKind>(*f, "kind", {{"biquad", FilterKind::Biquad}, {"onepole", FilterKind::OnePole}},
                              out.kind, inner, error) ||
      !ReadSweep(*f, "cutoff", 10, 20000, out.cutoffStart, out.cutoffEnd, inner, error) ||
      !ReadNumber(*f, "q", 0.1, 30, out.q, inner, error))
    return false;
  // Can only be tested once both fields are read. The one-pole code in ApplyFilter tells highpass
  // from everything else, so a bandpass would come out as a lowpass.
  if (out.kind == FilterKind::OnePole && out.type == FilterType::BandPass)
    return Fail(inner, "a one-pole filter has no bandpass", error);
  return true;
}

// A layer starts within the sound; a loop's layers may run on into the part folded onto its start.
bool ReadLayer(const json& j, float duration, float loop, SoundLayer& out, const std::string& where,
               std::string& error) {
  if (!j.is_object()) return Fail(where, "must be an object", error);
  if (!CheckKeys(j,
                 {"wave", "freq", "sweep", "duty", "start", "length", "gain", "gain_db", "env", "vibrato", "tremolo",
                  "filter"},
                 where, error))
    return false;
  if (!j.contains("wave")) return Fail(where, "missing 'wave'", error);
  if (!ReadChoice<Wave>(j, "wave",
                        {{"sine", Wave::Sine},
                         {"square", Wave::Square},
                         {"saw", Wave::Saw},
                         {"triangle", Wave::Triangle},
                         {"noise", Wave::Noise}},
                        out.wave, where, error))
    return false;
  const bool noise = out.wave == Wave::Noise;
  // Replaces the default of 440 Hz, which would make noise without a freq hold each value instead
  // of drawing a new one every sample. Tones have to name their frequency.
  if (noise) out.freqStart = out.freqEnd = 0;
  else if (!j.contains("freq")) return Fail(where, "missing 'freq'", error);
  if (!ReadSweep(j, "freq", noise ? 0 : 1, 22000, out.freqStart, out.freqEnd, where, error) ||
      !ReadChoice<Sweep>(j, "sweep", {{"linear", Sweep::Linear}, {"exp", Sweep::Exponential}}, out.sweep, where,
                         error) ||
      !ReadNumber(j, "duty", 0.01, 0.99, out.duty, where, error) ||
      !ReadNumber(j, "start", 0, duration, out.start, where, error) ||
      !ReadLevel(j, "gain", 16, out.gain, where, error) || !ReadEnvelope(j, out.env, where, error) ||
      !ReadModulation(j, "vibrato", 24, out.vibrato, where, error) ||
      !ReadModulation(j, "tremolo", 1, out.tremolo, where, error) || !ReadFilter(j, out.filter, where, error))
    return false;
  // The range check above includes its upper limit, so a start equal to the duration gets this
  // far; such a layer would have no samples within the sound.
  if (out.start >= duration) return Fail(where, "'start' must be before the end of the sound", error);
  if (j.contains("length")) {
    if (!ReadNumber(j, "length", 0.001, 10, out.length, where, error)) return false;
    // The margin of 0.0001 s absorbs float rounding in the sums. With duration 0.5 and loop 0.1,
    // start 0.3 and length 0.3 just fit at 0.6, while length 0.31 is refused. Without a length the
    // field stays at -1 and the layer runs to the end.
    if (out.start + out.length > duration + loop + 1e-4f)
      return Fail(where, loop > 0 ? "'start' + 'length' runs past the sound's 'duration' and 'loop'"
                                  : "'start' + 'length' runs past the sound's 'duration'",
                  error);
  }
  return true;
}

// The same name gives the same noise on every run, and renaming a sound changes its noise. A hash
// of 0 becomes 1, because 0 in a recipe means that no seed has been set.
uint32_t NameSeed(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h ? h : 1;
}

}  // namespace

bool SoundRecipe::Parse(const json& j, const std::string& name, SoundRecipe& out, std::string& error) {
  const std::string where = "sound '" + name + "': ";
  // Clears whatever a reused recipe held, as absent keys would otherwise keep the values of the
  // previous sound.
  out = SoundRecipe{};
  out.name = name;
  if (!j.is_object()) return Fail(where, "must be an object", error);
  if (!CheckKeys(j, {"duration", "volume", "volume_db", "peak_db", "seed", "loop", "layers"}, where, error)) return false;
  if (!j.contains("duration")) return Fail(where, "missing 'duration'", error);
  float peakDb = -6;
  // The duration has to be read first: it is the upper limit for loop here and for the start of
  // every layer later. A loop no longer than the sound means that the folded part fits over it.
  if (!ReadNumber(j, "duration", 0.005, 10, out.duration, where, error) ||
      !ReadLevel(j, "volume", 4, out.volume, where, error) ||
      !ReadNumber(j, "peak_db", -60, 0, peakDb, where, error) ||
      !ReadNumber(j, "loop", 0, out.duration, out.loop, where, error))
    return false;
  out.peak = std::pow(10.0f, peakDb / 20.0f);
  out.seed = NameSeed(name);
  if (auto it = j.find("seed"); it != j.end()) {
    // The value is compared at 64 bits before it is narrowed, so 4294967296 is refused instead of
    // wrapping to 0. Negative numbers and fractions already fail the unsigned test.
    if (!it->is_number_unsigned() || it->get<uint64_t>() > 0xFFFFFFFFu || it->get<uint64_t>() == 0)
      return Fail(where, "'seed' must be a whole number in 1..4294967295", error);
    out.seed = static_cast<uint32_t>(it->get<uint64_t>());
  }
  auto layers = j.find("layers");
  if (layers == j.end()) return Fail(where, "missing 'layers'", error);
  if (!layers->is_array() || layers->empty()) return Fail(where, "'layers' must be a non-empty list", error);
  out.layers.resize(layers->size());
  // Layers are counted from 0 in the messages. On failure out is left partly filled, so it should
  // be used only when the result is true.
  for (size_t i = 0; i < layers->size(); ++i)
    if (!ReadLayer((*layers)[i], out.duration, out.loop, out.layers[i], where + "layer " + std::to_string(i) + ": ", error))
      return false;
  return true;
}

bool SoundRecipe::ParseLibrary(const json& doc, const std::string& fileLabel, std::vector<SoundRecipe>& out,
                               std::string& error) {
  const std::string where = fileLabel + ": ";
  if (!doc.is_object()) return Fail(where, "must be a JSON object", error);
  if (!CheckKeys(doc, {"sounds"}, where, error)) return false;
  auto sounds = doc.find("sounds");
  if (sounds == doc.end()) return Fail(where, "missing 'sounds'", error);
  if (!sounds->is_object()) return Fail(where, "'sounds' must be an object", error);
  out.clear();
  out.reserve(sounds->size());
  for (auto it = sounds->begin(); it != sounds->end(); ++it) {
    // Skipped before Parse, so a sound disabled with a leading underscore may have any content.
    if (!it.key().empty() && it.key()[0] == '_') continue;
    SoundRecipe r;
    if (!Parse(*it, it.key(), r, error)) {
      // Puts the file in front of the place Parse already gave, as in "sounds.json: sound 'coin':
      // layer 1: missing 'wave'". The recipes read before the bad one stay in out.
      error = where + error;
      return false;
    }
    out.push_back(std::move(r));
  }
  return true;
}

}  // namespace engine
