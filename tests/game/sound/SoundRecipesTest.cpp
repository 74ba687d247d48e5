#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"
#include "game/sound/SoundManager.h"

using namespace engine;
using namespace ZarvoGames;

// Every sound the game plays has a recipe in the shipped file, renders, and leaves the
// headroom that lets ten crushes a second play without clipping.
TEST(SoundRecipesTest, EveryPlayedMemberHasAClipWithinTheHeadroom) {
  SoundManager::ResetForTests();
  World w;
  auto* m = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
  ASSERT_TRUE(m->LoadClips(PRESSMORA_SOURCE_DIR "/data/sounds.json"));
  ASSERT_EQ(m->clips.size(), static_cast<size_t>(kAudioTypeCount));
  const float sixDb = std::pow(10.0f, -6.0f / 20.0f) + 1e-4f;
  for (int i = 0; i < kAudioTypeCount; ++i) {
    const auto type = static_cast<AudioTypes>(i);
    const std::string name(AudioTypeName(type));
    const auto& clip = m->clips[i];
    if (IsAmbience(type)) continue;
    ASSERT_NE(clip, nullptr) << name << " has no recipe";
    EXPECT_GT(clip->SampleCount(), 0) << name;
    EXPECT_GT(clip->Peak(), 0.05f) << name << " is nearly silent";
    EXPECT_LE(clip->Peak(), sixDb) << name << " peaks above -6 dBFS";
  }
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
