// The factory's ambience through the real game scene: the shown floor's hall loops, crossfades
// on every change of floor, pauses while muted or in the background, and is heard without a gap
// or a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/sound/FactoryAmbience.h"
#include "support/FlickFeeder.h"
#include "model/SettingsManager.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

using AmbienceGame = scene_test::GameSceneWorld;

// The game with a finger for flicks.
struct FlickingGame : AmbienceGame {
  test_support::FlickFeeder* flicks = w.CreateGameObject("Flicks")->AddComponent<test_support::FlickFeeder>();
};

// The ambience loops the shown floor's hall: the press hall on floor 0, the shut floor's wind
// on a locked floor, that floor's own hall once it opens; each change is a crossfade at steady
// power.
TEST(AmbienceSceneTest, AmbienceLoopsTheShownFloorAndCrossfadesOnEveryChange) {
  FlickingGame g;
  g.Run(120);
  FactoryAmbience* ambience = g.w.FindObjectOfType<FactoryAmbience>();
  ASSERT_NE(ambience, nullptr);
  auto playing = [&](AudioTypes type) {
    AudioSource* s = ambience->SourceOf(type);
    return s && s->IsPlaying() && s->GetLoop() && s->GetClip() && s->GetClip()->GetName() == AudioTypeName(type);
  };
  auto volume = [&](AudioTypes type) {
    AudioSource* s = ambience->SourceOf(type);
    return s ? s->GetVolume() : 0.0f;
  };
  EXPECT_TRUE(playing(AudioTypes::Factory1));
  EXPECT_FLOAT_EQ(volume(AudioTypes::Factory1), 1);
  ASSERT_NE(ambience->SourceOf(AudioTypes::Factory1)->GetGroup(), nullptr);
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory1)->GetGroup()->GetName(), "Ambience");

  g.flicks->down = true;  // up the stack, to the locked floor 1
  g.Run(45);
  ASSERT_EQ(FactoryManager::Instance()->TargetFloor(), 1);
  EXPECT_TRUE(playing(AudioTypes::Factory1));
  EXPECT_TRUE(playing(AudioTypes::Outside));
  const float out = volume(AudioTypes::Factory1), in = volume(AudioTypes::Outside);
  EXPECT_GT(out, 0.1f);
  EXPECT_GT(in, 0.1f);
  EXPECT_NEAR(out * out + in * in, 1, 0.05);
  g.Run(60);
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory1), nullptr) << "the last floor's loop goes on";
  EXPECT_TRUE(playing(AudioTypes::Outside));
  EXPECT_FLOAT_EQ(volume(AudioTypes::Outside), 1);

  FactoryManager::Instance()->factories[1]->OnUnlockButtonClick();
  g.Run(120);
  EXPECT_TRUE(playing(AudioTypes::Factory2));
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Outside), nullptr);

  // Down, up and on up to the shut floor 2, each before the last crossfade ends: no loop is
  // cut, every one only fades, and the last floor's loop is the one left.
  std::vector<AudioSource*> sources;
  ambience->gameObject()->GetComponents(sources);
  ASSERT_EQ(sources.size(), 3u);
  const float maxStep = 1.5707964f / (60 * ambience->setup.CrossfadeTime) + 1e-3f;
  std::vector<float> last(sources.size(), 0);
  auto heard = [&] {
    for (size_t i = 0; i < sources.size(); ++i) {
      const float v = sources[i]->IsPlaying() ? sources[i]->GetVolume() : 0;
      EXPECT_LE(std::fabs(v - last[i]), maxStep) << "source " << i << " jumps from " << last[i] << " to " << v;
      last[i] = v;
    }
  };
  for (size_t i = 0; i < sources.size(); ++i) last[i] = sources[i]->IsPlaying() ? sources[i]->GetVolume() : 0;
  for (bool down : {false, true, true}) {
    (down ? g.flicks->down : g.flicks->up) = true;
    for (int f = 0; f < 25; ++f) {
      g.Run(1);
      heard();
    }
  }
  for (int f = 0; f < 120; ++f) {
    g.Run(1);
    heard();
  }
  ASSERT_EQ(FactoryManager::Instance()->TargetFloor(), 2);
  EXPECT_EQ(ambience->Current(), AudioTypes::Outside);
  EXPECT_TRUE(playing(AudioTypes::Outside));
  EXPECT_FLOAT_EQ(volume(AudioTypes::Outside), 1);
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory1), nullptr);
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory2), nullptr);
}

// The sound switch and the background both pause the ambience; it carries on when they end,
// with the loop of the floor shown by then.
TEST(AmbienceSceneTest, AmbienceIsSilentWhileMutedOrInTheBackground) {
  FlickingGame g;
  g.Run(120);
  FactoryAmbience* ambience = g.w.FindObjectOfType<FactoryAmbience>();
  ASSERT_NE(ambience, nullptr);
  AudioSource* hall = ambience->SourceOf(AudioTypes::Factory1);
  ASSERT_NE(hall, nullptr);

  ASSERT_TRUE(SettingsManager::ToggleSound());  // the settings' sound button: now muted
  g.Run(2);
  EXPECT_FALSE(hall->IsPlaying());
  const float pausedAt = hall->Time();
  g.Run(30);
  EXPECT_FLOAT_EQ(hall->Time(), pausedAt) << "it keeps running unheard";
  g.flicks->down = true;  // floor 1, shut, while muted
  g.Run(90);
  ASSERT_FALSE(SettingsManager::ToggleSound());
  g.Run(2);
  AudioSource* wind = ambience->SourceOf(AudioTypes::Outside);
  ASSERT_NE(wind, nullptr);
  EXPECT_TRUE(wind->IsPlaying());
  EXPECT_FLOAT_EQ(wind->GetVolume(), 1) << "the change happened while muted: nothing to fade";
  EXPECT_EQ(ambience->SourceOf(AudioTypes::Factory1), nullptr);

  g.w.SendApplicationPause(true);
  EXPECT_FALSE(wind->IsPlaying());
  g.Run(30);
  EXPECT_FALSE(wind->IsPlaying());
  g.w.SendApplicationPause(false);
  g.Run(1);
  EXPECT_TRUE(wind->IsPlaying());
}

// What a player hears with no tap: the mix of the game's device over twelve seconds, past the
// end of the eight-second loop and through a change of floor at nine. No gap (the level holds
// on the floor and through the crossfade), no click (no sample steps far out of the steps
// around it), and far below full scale.
TEST(AmbienceSceneTest, AmbienceAsHeardLoopsWithoutAGapOrAClick) {
  FlickingGame g;
  AudioDevice& device = g.w.Service<AudioDevice>();
  ASSERT_TRUE(device.OpenLoopback(AudioClip::kSampleRate));
  constexpr int kRate = AudioClip::kSampleRate;
  std::vector<float> heard, frame(static_cast<size_t>(kRate / 60) * 2);
  for (int f = 0; f < 60 * 12; ++f) {
    if (f == 60 * 9) g.flicks->down = true;  // to the shut floor 1
    g.Run(1);
    ASSERT_TRUE(device.RenderLoopback(frame));
    for (size_t i = 0; i < frame.size(); i += 2) heard.push_back(frame[i]);
  }
  auto rms = [&](double from, double to) {
    double sum = 0;
    const size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    for (size_t i = a; i < b; ++i) sum += double(heard[i]) * heard[i];
    return std::sqrt(sum / (b - a));
  };
  const double hall = rms(2, 9), wind = rms(10.6, 12);  // the first loop has faded in by 2 s
  EXPECT_GT(hall, 0.002) << "nothing heard";
  EXPECT_GT(wind, 0.001) << "nothing heard";
  for (double t = 2; t < 11.9; t += 0.1) {
    const double level = rms(t, t + 0.1);
    EXPECT_GT(level, 0.5 * (t < 9 ? hall : wind)) << "a gap at " << t << " s";
    EXPECT_LT(level, 2 * hall) << "a bump at " << t << " s";
  }
  float peak = 0;
  for (float v : heard) peak = std::max(peak, std::fabs(v));
  EXPECT_LT(peak, 0.1f) << "far louder than a bed of sound";
  // Each step against the steps of the 50 ms around it.
  const size_t half = kRate / 40;
  double worst = 0, worstAt = 0;
  for (size_t at = kRate; at + half < heard.size(); at += half) {
    double sum = 0, most = 0;
    for (size_t i = at - half; i < at + half; ++i) {
      const double d = heard[i + 1] - heard[i];
      sum += d * d;
      if (i >= at - half / 2 && i < at + half / 2) most = std::max(most, std::fabs(d));
    }
    const double ratio = most / std::sqrt(sum / (2 * half));
    if (ratio > worst) worst = ratio, worstAt = double(at) / kRate;
  }
  EXPECT_LT(worst, 10) << "a click at " << worstAt << " s";
}

}  // namespace
