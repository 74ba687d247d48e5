#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"
#include "game/sound/SoundManager.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

std::vector<std::shared_ptr<const AudioClip>> ShippedClips() {
  SoundManager::ResetForTests();
  World w;
  auto* m = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
  EXPECT_TRUE(m->LoadClips(PRESSMORA_SOURCE_DIR "/data/sounds.json"));
  return m->clips;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / std::max<size_t>(1, to - from)) / 32767.0;
}

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

}  // namespace

// Every member has a recipe in the shipped file and renders; the one-shots leave the
// headroom that lets ten crushes a second play without clipping.
TEST(SoundRecipesTest, EveryMemberHasAClipAndTheOneShotsKeepTheHeadroom) {
  const auto clips = ShippedClips();
  ASSERT_EQ(clips.size(), static_cast<size_t>(kAudioTypeCount));
  const float sixDb = std::pow(10.0f, -6.0f / 20.0f) + 1e-4f;
  for (int i = 0; i < kAudioTypeCount; ++i) {
    const auto type = static_cast<AudioTypes>(i);
    const std::string name(AudioTypeName(type));
    const auto& clip = clips[i];
    ASSERT_NE(clip, nullptr) << name << " has no recipe";
    EXPECT_GT(clip->SampleCount(), 0) << name;
    if (IsAmbience(type)) continue;  // quiet beds, checked below
    EXPECT_GT(clip->Peak(), 0.05f) << name << " is nearly silent";
    EXPECT_LE(clip->Peak(), sixDb) << name << " peaks above -6 dBFS";
  }
}

// The ambience loops are long, quiet beds: well below every crush, dull rather than hissing,
// and played round they run from their end into their start with no click and no dip.
TEST(SoundRecipesTest, AmbienceLoopsQuietlyUnderTheCrushesWithoutASeam) {
  const auto clips = ShippedClips();
  double quietestCrush = 1;
  for (int i = 0; i < kAudioTypeCount; ++i)
    if (AudioTypeName(static_cast<AudioTypes>(i)).ends_with("Crush") && clips[i])
      quietestCrush = std::min(quietestCrush, Rms(clips[i]->Samples(), 0, clips[i]->Samples().size()));
  ASSERT_LT(quietestCrush, 1.0);
  for (AudioTypes type : {AudioTypes::Factory1, AudioTypes::Factory2, AudioTypes::Factory3, AudioTypes::Outside}) {
    const std::string name(AudioTypeName(type));
    SCOPED_TRACE(name);
    const auto& clip = clips[static_cast<size_t>(type)];
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->Samples();
    const size_t n = s.size();
    EXPECT_GE(clip->Length(), 4.0) << "a short loop is heard repeating";
    EXPECT_LT(Db(clip->Peak()), -24);
    EXPECT_GT(Db(clip->Peak()), -40) << "too quiet to be heard";
    const double rms = Rms(s, 0, n);
    EXPECT_LT(Db(rms), Db(quietestCrush) - 10) << "not well below the quietest crush";
    // Mean step over mean level grows with the pitch: about f / 7000 for a tone.
    double step = 0, level = 0, stepPower = 0;
    for (size_t i = 1; i < n; ++i) {
      const double d = double(s[i]) - s[i - 1];
      step += std::abs(d);
      stepPower += d * d;
      level += std::abs(s[i]);
    }
    EXPECT_LT(step / level, 0.1) << "more hiss than hum";
    EXPECT_LT(std::abs(double(s[0]) - s[n - 1]), 4 * std::sqrt(stepPower / (n - 1))) << "a click at the seam";
    // 50 ms across the seam against the 50 ms before and after it.
    const size_t w = AudioClip::kSampleRate / 20;
    std::vector<int16_t> seam(s.end() - w / 2, s.end());
    seam.insert(seam.end(), s.begin(), s.begin() + w / 2);
    const double around = (Rms(s, n - w / 2 - w, n - w / 2) + Rms(s, w / 2, w / 2 + w)) / 2;
    EXPECT_NEAR(Db(Rms(seam, 0, seam.size())), Db(around), 2.0) << "the level jumps or dips at the seam";
  }
}

// The ambience recipes loop by folding their end onto their start; a tone or a modulation
// that does not run whole cycles over the duration meets itself out of phase there and dips.
TEST(SoundRecipesTest, AmbienceRecipesFoldWholeCycles) {
  std::ifstream file(PRESSMORA_SOURCE_DIR "/data/sounds.json");
  std::vector<SoundRecipe> recipes;
  std::string error;
  ASSERT_TRUE(SoundRecipe::ParseLibrary(nlohmann::json::parse(file), "sounds.json", recipes, error)) << error;
  int ambience = 0;
  auto whole = [](float rate, float duration) {
    const double cycles = double(rate) * duration;
    return std::fabs(cycles - std::round(cycles)) < 1e-3;
  };
  for (const SoundRecipe& r : recipes) {
    const std::optional<AudioTypes> type = AudioTypeFromName(r.name);
    if (!type || !IsAmbience(*type)) continue;
    SCOPED_TRACE(r.name);
    ++ambience;
    EXPECT_GE(r.loop, 1.0f) << "a short fold is heard as a swell";
    for (size_t i = 0; i < r.layers.size(); ++i) {
      const SoundLayer& l = r.layers[i];
      if (l.length > 0) continue;  // an event: it wraps round as it is
      if (l.wave != Wave::Noise) {
        EXPECT_EQ(l.freqStart, l.freqEnd) << "layer " << i << " sweeps";
        EXPECT_TRUE(whole(l.freqStart, r.duration)) << "layer " << i << ": " << l.freqStart << " Hz";
      }
      EXPECT_TRUE(whole(l.tremolo.rate, r.duration)) << "layer " << i << ": tremolo " << l.tremolo.rate << " Hz";
      EXPECT_TRUE(whole(l.vibrato.rate, r.duration)) << "layer " << i << ": vibrato " << l.vibrato.rate << " Hz";
    }
  }
  EXPECT_EQ(ambience, 4);
}

TEST(SoundRecipesTest, TheEngineShowcaseRecipesStay) {
  std::string error;
  ClipLibrary lib = SoundSynth{}.LoadLibrary(PRESSMORA_SOURCE_DIR "/data/sounds.json", error);
  EXPECT_EQ(error, "");
  for (const char* name : {"ui_click", "crush_crunch", "crush_squish", "coin", "whoosh", "chime_levelup", "thud",
                           "machine_start"})
    EXPECT_TRUE(lib.count(name)) << name;
}

TEST(SoundRecipesTest, AnUnreadableFileLeavesEveryMemberSilent) {
  SoundManager::ResetForTests();
  World w;
  auto* m = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
  EXPECT_FALSE(m->LoadClips("/nonexistent/sounds.json"));
  ASSERT_EQ(m->clips.size(), static_cast<size_t>(kAudioTypeCount));
  for (const auto& c : m->clips) EXPECT_EQ(c, nullptr);
}
