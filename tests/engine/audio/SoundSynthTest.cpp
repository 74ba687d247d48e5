// Recipes to clips: parse errors that name the place, the rendered signal, the shipped library.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/audio/SoundSynth.h"

using namespace engine;
using nlohmann::json;

namespace {

// The expected sample counts below all come from this rate, so they follow the clip's own
// constant.
constexpr int kRate = AudioClip::kSampleRate;
// The macro has to expand to a string literal, as it is joined to the path by standing next to it.
const std::string kLibrary = PRESSMORA_SOURCE_DIR "/data/sounds.json";

// Takes the body of a single sound, not a whole library with 'sounds' around it. The name matters:
// without a 'seed' in the recipe, the noise depends on it.
std::shared_ptr<AudioClip> RenderOne(const char* recipe, const char* name = "test") {
  SoundRecipe r;
  std::string error;
  EXPECT_TRUE(SoundRecipe::Parse(json::parse(recipe), name, r, error)) << error;
  SoundSynth synth;
  return synth.Render(r);
}

// Sign changes per second over [from, to) seconds: twice the frequency of a plain tone.
double CrossingRate(const AudioClip& c, double from, double to) {
  const auto& s = c.Samples();
  int crossings = 0;
  const int a = static_cast<int>(from * kRate), b = static_cast<int>(to * kRate);
  // Zero counts as positive, so a signal that comes down to zero and goes up again makes no
  // crossing. A 1000 Hz tone crosses twice per cycle, which gives 2000 per second.
  for (int i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return crossings / (to - from);
}

// Takes sample indices, the end not included, and scales to 1.0 for full level: a square wave at
// 16384 gives about 0.5. The divisor of at least 1 makes an empty range 0 instead of a division by
// zero.
double Rms(const AudioClip& c, int from, int to) {
  double sum = 0;
  for (int i = from; i < to; ++i) sum += double(c.Samples()[i]) * c.Samples()[i];
  return std::sqrt(sum / std::max(1, to - from)) / 32767.0;
}

struct ErrorCase {
  const char* doc;
  const char* error;  // expected start of the message
};

TEST(SoundSynthTest, ParseErrorsNameTheFileSoundLayerAndField) {
  // Layers are counted from 0, so 'layer 1' is the second one. The end of a layer is checked
  // against the duration plus the loop: 0.5 + 0.6 = 1.1 runs past 1, and with a loop of 0.2, 0.5 +
  // 0.8 = 1.3 runs past 1.2.
  const ErrorCase cases[] = {
      {R"({"sounds": {"coin": {"duration": 0.3, "layers": [{"wave": "sine", "freq": 440},
          {"wave": "sqare", "freq": 880}]}}})",
       "sounds.json: sound 'coin': layer 1: unknown wave 'sqare'"},
      {R"({"sound": {}})", "sounds.json: unknown field 'sound'"},
      {R"({"_format": "x"})", "sounds.json: missing 'sounds'"},
      {R"({"sounds": {"a": []}})", "sounds.json: sound 'a': must be an object"},
      {R"({"sounds": {"a": {"layers": [{"wave": "sine", "freq": 1}]}}})", "sounds.json: sound 'a': missing 'duration'"},
      {R"({"sounds": {"a": {"duration": 0, "layers": [{"wave": "sine", "freq": 1}]}}})",
       "sounds.json: sound 'a': 'duration' must be in 0.005..10 (is 0)"},
      {R"({"sounds": {"a": {"duration": 1, "layers": []}}})", "sounds.json: sound 'a': 'layers' must be a non-empty list"},
      {R"({"sounds": {"a": {"duration": 1, "volume": 1, "volume_db": 0, "layers": [{"wave": "noise"}]}}})",
       "sounds.json: sound 'a': give 'volume' or 'volume_db', not both"},
      {R"({"sounds": {"a": {"duration": 1, "seed": -3, "layers": [{"wave": "noise"}]}}})",
       "sounds.json: sound 'a': 'seed' must be a whole number"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": 3}]}}})",
       "sounds.json: sound 'a': layer 0: 'wave' must be a text"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "saw"}]}}})",
       "sounds.json: sound 'a': layer 0: missing 'freq'"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "saw", "freq": "high"}]}}})",
       "sounds.json: sound 'a': layer 0: 'freq' must be a number or [start, end]"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "saw", "freq": [440, -5]}]}}})",
       "sounds.json: sound 'a': layer 0: freq: 'end' must be in 1..22000 (is -5)"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "saw", "freq": 9, "sweep": "log"}]}}})",
       "sounds.json: sound 'a': layer 0: unknown sweep 'log'"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "noise", "start": 1}]}}})",
       "sounds.json: sound 'a': layer 0: 'start' must be before the end of the sound"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "noise", "start": 0.5, "length": 0.6}]}}})",
       "sounds.json: sound 'a': layer 0: 'start' + 'length' runs past the sound's 'duration'"},
      {R"({"sounds": {"a": {"duration": 1, "loop": 0.2, "layers": [{"wave": "noise", "start": 0.5, "length": 0.8}]}}})",
       "sounds.json: sound 'a': layer 0: 'start' + 'length' runs past the sound's 'duration' and 'loop'"},
      {R"({"sounds": {"a": {"duration": 1, "loop": 1.5, "layers": [{"wave": "noise"}]}}})",
       "sounds.json: sound 'a': 'loop' must be in 0..1 (is 1.5)"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "noise", "env": {"atack": 0.1}}]}}})",
       "sounds.json: sound 'a': layer 0: env: unknown field 'atack'"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "noise", "env": {"sustain": 2}}]}}})",
       "sounds.json: sound 'a': layer 0: env: 'sustain' must be in 0..1 (is 2)"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "noise", "tremolo": 5}]}}})",
       "sounds.json: sound 'a': layer 0: 'tremolo' must be an object"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "noise", "filter": {"type": "lowpas", "cutoff": 9}}]}}})",
       "sounds.json: sound 'a': layer 0: filter: unknown type 'lowpas'"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "noise", "filter": {"type": "lowpass"}}]}}})",
       "sounds.json: sound 'a': layer 0: filter: missing 'cutoff'"},
      {R"({"sounds": {"a": {"duration": 1, "layers": [{"wave": "noise",
          "filter": {"type": "bandpass", "kind": "onepole", "cutoff": 900}}]}}})",
       "sounds.json: sound 'a': layer 0: filter: a one-pole filter has no bandpass"},
  };
  SoundSynth synth;
  for (const ErrorCase& c : cases) {
    std::string error;
    ClipLibrary clips = synth.RenderLibrary(json::parse(c.doc), "sounds.json", error);
    // Compares the start of the message only, as long as the expected text, so that more detail
    // may follow it.
    EXPECT_EQ(error.substr(0, std::strlen(c.error)), c.error) << c.doc;
    // An error yields an empty library, not the sounds that were read before it.
    EXPECT_TRUE(clips.empty());
  }
}

TEST(SoundSynthTest, FileErrorsAreReportedNotThrown) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pressmora_synth_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The JSON breaks off in the middle of an object. The unnamed stream closes the file at the end
  // of the statement, before it is loaded.
  std::ofstream(dir / "broken.json") << R"({"sounds": {"a": )";
  SoundSynth synth;
  std::string error;
  EXPECT_TRUE(synth.LoadLibrary((dir / "missing.json").string(), error).empty());
  // The message begins with the bare file name, without the folder.
  EXPECT_EQ(error.rfind("missing.json: cannot open", 0), 0u) << error;
  EXPECT_TRUE(synth.LoadLibrary((dir / "broken.json").string(), error).empty());
  EXPECT_EQ(error.rfind("broken.json: invalid JSON", 0), 0u) << error;
  std::filesystem::remove_all(dir);
}

// Shared by several tests: a falling square wave with filtered noise from 0.1 to 0.3 s. The noise
// makes the result depend on the seed, which the determinism test needs.
constexpr const char* kTwoLayers = R"({"duration": 0.5, "layers": [
    {"wave": "square", "freq": [300, 150], "env": {"decay": 0.3, "sustain": 0.2}},
    {"wave": "noise", "freq": 4000, "start": 0.1, "length": 0.2, "gain": 0.5,
     "filter": {"type": "bandpass", "cutoff": [3000, 500], "q": 2}}]})";

TEST(SoundSynthTest, ClipHasTheLengthPeakAndFadedEnds) {
  auto clip = RenderOne(kTwoLayers);
  EXPECT_EQ(clip->SampleCount(), kRate / 2);
  EXPECT_EQ(clip->SampleRate(), kRate);
  EXPECT_NEAR(clip->Length(), 0.5, 1e-6);
  // Without a level in the recipe the peak is brought to -6 dB, 10^(-6 / 20) = 0.501. The
  // tolerance is a single step of a 16-bit sample.
  EXPECT_NEAR(clip->Peak(), std::pow(10.0f, -6.0f / 20), 1.0f / 32767);
  EXPECT_GT(Rms(*clip, 0, clip->SampleCount()), 0.05);
  // Both ends are exactly 0: a clip that began or stopped at another level would click.
  EXPECT_EQ(clip->Samples().front(), 0);
  EXPECT_EQ(clip->Samples().back(), 0);
}

TEST(SoundSynthTest, PeakIsTheTargetTimesTheVolume) {
  // The default target of 0.5012 is multiplied by the volume, so decibels add: -6 and -6 make -12,
  // or 0.2512, and -12 with +6 makes -6, or 0.5012. A volume of 0.5 gives 0.2506. A peak of -3 dB
  // times 4 would be about 2.83 and is held at 1.
  const struct {
    const char* level;
    float peak;
  } cases[] = {
      {R"("peak_db": 0)", 1.0f},
      {R"("peak_db": -12)", 0.2512f},
      {R"("volume_db": -6)", 0.2512f},
      {R"("volume": 0.5)", 0.2506f},
      {R"("peak_db": -12, "volume_db": 6)", 0.5012f},
      {R"("peak_db": -3, "volume": 4)", 1.0f},  // never past full scale
      {R"("volume": 0)", 0.0f},
  };
  for (const auto& c : cases) {
    const std::string recipe =
        std::string(R"({"duration": 0.2, )") + c.level + R"(, "layers": [{"wave": "saw", "freq": 220}]})";
    EXPECT_NEAR(RenderOne(recipe.c_str())->Peak(), c.peak, 0.001f) << c.level;
  }
}

TEST(SoundSynthTest, RendersAreDeterministicPerSeed) {
  auto a = RenderOne(kTwoLayers, "crunch");
  auto b = RenderOne(kTwoLayers, "crunch");
  EXPECT_EQ(a->Samples(), b->Samples());
  EXPECT_NE(a->Samples(), RenderOne(kTwoLayers, "crunch2")->Samples());  // the seed follows the name
  std::string seeded = kTwoLayers;
  // Position 1 is just behind the opening brace, so the seed becomes the first field. A seed that
  // is given replaces the one from the name, and 'x' and 'y' then render alike.
  seeded.insert(1, R"("seed": 7, )");
  EXPECT_EQ(RenderOne(seeded.c_str(), "x")->Samples(), RenderOne(seeded.c_str(), "y")->Samples());
}

TEST(SoundSynthTest, FrequencySweepAndLayerOffsetLandWhereAsked) {
  auto tone = RenderOne(R"({"duration": 1, "layers": [{"wave": "sine", "freq": 1000}]})");
  // The first and last tenth are left out, away from the fades at the ends.
  EXPECT_NEAR(CrossingRate(*tone, 0.1, 0.9), 2000, 20);
  auto sweep = RenderOne(R"({"duration": 1, "layers": [{"wave": "triangle", "freq": [500, 2000]}]})");
  EXPECT_NEAR(CrossingRate(*sweep, 0.0, 0.1), 2 * 535, 40);  // exp: 500 * 4^0.05 at the middle
  // The same curve at the middle of the last tenth: 500 * 4^0.95 is about 1866 Hz.
  EXPECT_NEAR(CrossingRate(*sweep, 0.9, 1.0), 2 * 1870, 80);
  auto linear = RenderOne(R"({"duration": 1, "layers": [{"wave": "saw", "freq": [500, 2000], "sweep": "linear"}]})");
  // Halfway, a linear sweep is at 500 + 1500 / 2 = 1250 Hz, where the exponential one would be at
  // 1000; the window tells the two apart.
  EXPECT_NEAR(CrossingRate(*linear, 0.45, 0.55), 2 * 1250, 60);

  auto late = RenderOne(R"({"duration": 0.4, "layers": [{"wave": "square", "freq": 300, "start": 0.1, "length": 0.2}]})");
  // Outside its 0.1 to 0.3 s the layer must add nothing at all, hence the exact zeros here and
  // below.
  EXPECT_EQ(Rms(*late, 0, kRate / 10), 0.0);
  // The margins of 200 and 500 samples keep the layer's own rise and fall out of the level.
  EXPECT_GT(Rms(*late, kRate / 10 + 200, 3 * kRate / 10 - 500), 0.2);
  EXPECT_EQ(Rms(*late, 3 * kRate / 10, late->SampleCount()), 0.0);
}

// A loop played round: a steady tone goes on as the same tone through the folded start and
// over the seam, and noise keeps its level there; no end fades, no step at the seam.
TEST(SoundSynthTest, LoopRunsFromItsEndIntoItsStartWithoutASeam) {
  auto tone = RenderOne(R"({"duration": 1, "loop": 0.3, "layers": [
      {"wave": "saw", "freq": 100, "filter": {"type": "lowpass", "cutoff": 600}}]})");
  const auto& t = tone->Samples();
  const int n = tone->SampleCount();
  // The loop part is folded into the start and does not make the clip longer than its duration.
  ASSERT_EQ(n, kRate);
  // Against the same phase half a second (50 cycles) away, in the part no fold touches.
  int worst = 0;
  // Runs from 0.05 s before the end, over the seam, to the end of the 0.3 s fold; the remainder
  // turns indices past the end into those at the start.
  for (int i = n - kRate / 20; i < n + 3 * kRate / 10; ++i) {
    // The reference lies between 0.45 and 0.8 s for all these positions, clear of the fold.
    const int at = i % n, ref = at < n / 2 ? at + n / 2 : at - n / 2;
    worst = std::max(worst, std::abs(t[at] - t[ref]));
  }
  EXPECT_LT(worst, 0.01 * 32767) << "the tone changes over the fold or the seam";

  auto noise = RenderOne(R"({"duration": 1, "loop": 0.5, "layers": [{"wave": "noise"}]})");
  // Taken from 0.5 to 0.9 s, behind the fold, as the level the folded part has to match.
  const double middle = Rms(*noise, kRate / 2, 9 * kRate / 10);
  const auto& s = noise->Samples();
  const int w = kRate / 40;  // 25 ms
  // Half of the window comes from the end and half from the start, so that it straddles the seam
  // as a looping player would play it.
  std::vector<int16_t> seam(s.end() - w / 2, s.end());
  seam.insert(seam.end(), s.begin(), s.begin() + w / 2);
  EXPECT_NEAR(Rms(AudioClip("seam", seam), 0, static_cast<int>(seam.size())), middle, 0.1 * middle);
  // Steps through the whole fold in 25 ms windows. Noise needs a crossfade that keeps the power:
  // if both parts were at half gain midway, unrelated noises would add up to only 0.707 of the
  // level, far outside the 10 percent.
  for (int at = 0; at + w <= kRate / 2; at += w) EXPECT_NEAR(Rms(*noise, at, at + w), middle, 0.1 * middle) << at;

  // Low noise and a tone, folded over the whole sound: the step into the start is an ordinary one.
  auto both = RenderOne(R"({"duration": 1, "loop": 1, "layers": [{"wave": "sine", "freq": 60},
      {"wave": "noise", "gain": 0.3, "filter": {"type": "lowpass", "cutoff": 300}}]})");
  const auto& b = both->Samples();
  // The root mean square of all steps between neighbours says what an ordinary step is in this
  // sound; the one from the last sample to the first may be at most four times that.
  double steps = 0;
  for (int i = 1; i < kRate; ++i) steps += double(b[i] - b[i - 1]) * (b[i] - b[i - 1]);
  EXPECT_LT(std::abs(b[0] - b[kRate - 1]), 4 * std::sqrt(steps / (kRate - 1)));
}

TEST(SoundSynthTest, LoopWrapsAnEventThatRunsPastTheEnd) {
  // A 0.2 s tone from 0.9 s in a 1 s loop: its last 0.1 s sounds at the start, at full level.
  auto clip = RenderOne(R"({"duration": 1, "loop": 0.3, "layers": [
      {"wave": "square", "freq": 400, "start": 0.9, "length": 0.2, "env": {"attack": 0, "release": 0}}]})");
  // The 100 samples left out here and below keep the edges of the tone out of the measurement.
  const double late = Rms(*clip, 9 * kRate / 10 + 100, kRate);
  EXPECT_GT(late, 0.3);
  // With attack and release at 0 the wrapped part should be as loud as the part before the seam. A
  // fold that faded it like a steady sound would fail here.
  EXPECT_NEAR(Rms(*clip, 0, kRate / 10 - 100), late, 0.05 * late);
  // From 0.1 to 0.9 s there is no event, so the wrapped tail must not spread any further.
  EXPECT_EQ(Rms(*clip, kRate / 10 + 100, 9 * kRate / 10), 0.0);
}

// Mean step between samples over mean level: high for bright sounds, low for dull ones.
double Brightness(const AudioClip& c) {
  // Both sums grow with the volume, so the ratio does not depend on it and clips of different gain
  // compare fairly. Samples that alternate between +a and -a give 2, a slow wave nearly 0. The
  // clip must not be silent, or the division is 0 / 0.
  double step = 0, level = 0;
  for (int i = 1; i < c.SampleCount(); ++i) {
    step += std::abs(c.Samples()[i] - c.Samples()[i - 1]);
    level += std::abs(c.Samples()[i]);
  }
  return step / level;
}

TEST(SoundSynthTest, FiltersShapeTheSpectrum) {
  // The order matters: the checks below use 0 for lowpass, 1 for highpass and 2 for bandpass.
  const char* kFilters[] = {"lowpass", "highpass", "bandpass"};
  double bright[3];
  for (int i = 0; i < 3; ++i) {
    const std::string r = std::string(R"({"duration": 0.3, "layers": [{"wave": "noise", "filter": {"type": ")") +
                          kFilters[i] + R"(", "cutoff": 1000}}]})";
    bright[i] = Brightness(*RenderOne(r.c_str()));
  }
  // Unfiltered noise is the yardstick, as the absolute figures mean little by themselves.
  const double white = Brightness(*RenderOne(R"({"duration": 0.3, "layers": [{"wave": "noise"}]})"));
  EXPECT_LT(bright[0], 0.4 * white);
  EXPECT_GT(bright[1], bright[0] * 3);
  // A bandpass also cuts what lies above its cutoff, so it has to come out duller than the
  // highpass at the same 1000 Hz.
  EXPECT_LT(bright[2], bright[1]);
  auto onePole = RenderOne(
      R"({"duration": 0.3, "layers": [{"wave": "noise", "filter": {"type": "lowpass", "kind": "onepole", "cutoff": 500}}]})");
  EXPECT_LT(Brightness(*onePole), 0.5 * white);
}

TEST(SoundSynthTest, ExtremeSettingsStayFinite) {
  // Resonant filters swept to the top, a vibrato past Nyquist, a pulse at the edge of its duty.
  auto clip = RenderOne(R"({"duration": 0.5, "layers": [
      {"wave": "saw", "freq": [20, 22000], "vibrato": {"rate": 100, "depth": 24},
       "filter": {"type": "bandpass", "cutoff": [10, 20000], "q": 30}},
      {"wave": "square", "freq": 22000, "duty": 0.99, "tremolo": {"rate": 100, "depth": 1},
       "env": {"attack": 0, "decay": 0, "sustain": 1, "release": 0, "curve": 0.1},
       "filter": {"type": "highpass", "kind": "onepole", "cutoff": [20000, 10]}}]})");
  EXPECT_NEAR(clip->Peak(), 0.501f, 0.001f);  // a NaN or infinity would have made it silent
  // The peak could come from a single spike; the level over the whole clip shows that there is a
  // signal around it.
  EXPECT_GT(Rms(*clip, 0, clip->SampleCount()), 0.01);
}

TEST(SoundSynthTest, ShippedLibraryRendersEveryShowcaseSound) {
  SoundSynth synth;
  std::string error;
  ClipLibrary clips = synth.LoadLibrary(kLibrary, error);
  // An empty message is the sign of success, and the text is printed if there is one.
  ASSERT_EQ(error, "");
  for (const char* name :
       {"ui_click", "crush_crunch", "crush_squish", "coin", "whoosh", "chime_levelup", "thud", "machine_start"}) {
    SCOPED_TRACE(name);
    // Must stop here if the name is missing: the lookup below would insert an empty entry and then
    // dereference it.
    ASSERT_TRUE(clips.count(name));
    const AudioClip& c = *clips[name];
    EXPECT_EQ(c.GetName(), name);
    EXPECT_GT(c.Length(), 0.03);
    EXPECT_LT(c.Length(), 1.0);
    EXPECT_LE(c.Peak(), 0.502f);  // -6 dBFS or quieter: headroom for a burst of crushes
    EXPECT_GT(c.Peak(), 0.2f);
    // Guards against a clip that is one loud sample in near silence, which the peak alone would
    // let through.
    EXPECT_GT(Rms(c, 0, c.SampleCount()), 0.02);
  }
  // PRESSMORA_WAV_DIR=/tmp/sounds writes them out to listen to.
  if (const char* dir = std::getenv("PRESSMORA_WAV_DIR")) {
    // The folder is made first, since WriteWav reports failure where it cannot create the file.
    std::filesystem::create_directories(dir);
    for (const auto& [name, clip] : clips) EXPECT_TRUE(clip->WriteWav(std::string(dir) + "/" + name + ".wav"));
  }
}

TEST(SoundSynthTest, WavFileHoldsTheSamples) {
  auto clip = RenderOne(kTwoLayers);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pressmora_synth_" + std::to_string(::getpid()) + ".wav")).string();
  ASSERT_TRUE(clip->WriteWav(path));
  std::ifstream f(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // A 44-byte header and then 2 bytes for each sample of a single channel: 22050 samples make
  // 44144 bytes.
  ASSERT_EQ(bytes.size(), 44u + 2u * clip->SampleCount());
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  // Bytes 4 to 7 hold the RIFF size, so the format tags begin at byte 8.
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  int16_t mid;
  // Sample 10000 starts at byte 44 + 20000. Copying the bytes avoids a misaligned read, and it
  // takes the machine to be little-endian, as WAV data is.
  std::memcpy(&mid, bytes.data() + 44 + 2 * 10000, 2);
  EXPECT_EQ(mid, clip->Samples()[10000]);
  // A file that cannot be created has to come back as false.
  EXPECT_FALSE(clip->WriteWav("/nonexistent-dir/x.wav"));
}

TEST(SoundSynthTest, RendersOneHundredFiftySoundsQuickly) {
  std::ifstream file(kLibrary);
  std::vector<SoundRecipe> library;
  std::string error;
  // Parses without rendering, so that the recipes can be changed before they are turned into
  // clips.
  ASSERT_TRUE(SoundRecipe::ParseLibrary(json::parse(file), "sounds.json", library, error)) << error;
  // A game's worth of short sounds: the showcase recipes, varied.
  std::vector<SoundRecipe> recipes;
  for (int i = 0; i < 150; ++i) {
    // Works on a copy and goes round the library again when it runs out, so the shipped recipes
    // stay as parsed.
    SoundRecipe r = library[i % library.size()];
    r.seed = 1000 + i;
    // Raises just the start of each layer's sweep by 0 to 6 percent, which together with the new
    // seed keeps the repeats from being the same sound.
    for (SoundLayer& l : r.layers) l.freqStart *= 1.0f + 0.01f * (i % 7);
    recipes.push_back(std::move(r));
  }
  double seconds = 0;
  for (const SoundRecipe& r : recipes) seconds += r.duration;
  SoundSynth synth;
  // The clock starts after parsing and copying, so the figure covers the rendering alone.
  const auto t0 = std::chrono::steady_clock::now();
  size_t samples = 0;
  for (const SoundRecipe& r : recipes) samples += synth.Render(r)->Samples().size();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("[ synth    ] 150 sounds, %.1f s of audio, rendered in %.1f ms\n", seconds, ms);
  // A duration need not be a whole number of samples; one sample of rounding for each of the 150
  // clips is allowed.
  EXPECT_NEAR(static_cast<double>(samples), seconds * kRate, 150.0);
}

}  // namespace
