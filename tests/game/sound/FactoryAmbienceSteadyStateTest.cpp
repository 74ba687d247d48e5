// The ambience loops all session: a floor that stays shown, and a change once the sources have
// played every loop, must not touch the heap.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "game/sound/FactoryAmbience.h"
#include "game/sound/SoundManager.h"
#include "support/AllocationCounter.h"

using namespace engine;
using namespace ZarvoGames;

TEST(FactoryAmbienceSteadyStateTest, LoopingAndChangingFloorsAllocateNothing) {
  SoundManager::ResetForTests();
  World w;
  auto* sounds = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
  sounds->clips.resize(kAudioTypeCount);
  for (AudioTypes t : {AudioTypes::Factory1, AudioTypes::Factory2, AudioTypes::Outside})
    sounds->clips[static_cast<size_t>(t)] =
        std::make_shared<AudioClip>("loop", std::vector<int16_t>(AudioClip::kSampleRate / 2, 100));
  auto* ambience = w.CreateGameObject("Ambience")->AddComponent<FactoryAmbience>();
  ambience->setup.FloorAmbience = {AudioTypes::Factory1, AudioTypes::Factory2};
  ambience->setup.CrossfadeTime = 0.5f;
  int floor = 0;
  ambience->shownFloor = [&floor] { return floor; };
  ambience->isFloorOpen = [](int f) { return f < 2; };
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) w.Frame(1 / 60.0f);
  };
  // Every loop once, to warm the device's lists.
  for (int f : {0, 1, 2, 0}) {
    floor = f;
    run(60);
  }
  ASSERT_TRUE(ambience->SourceOf(AudioTypes::Factory1) && ambience->SourceOf(AudioTypes::Factory1)->IsPlaying());

  gAllocations = 0;
  gCounting = true;
  run(120);  // twice round the loop
  floor = 2;
  run(20);
  floor = 1;
  run(60);
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  EXPECT_EQ(ambience->Current(), AudioTypes::Factory2);
}
