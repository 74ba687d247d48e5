// The OpenAL path, on a loopback device that mixes only when the test asks: voices, gains
// as heard, the end of a one-shot from AL's state, the voice pool and falling back to null.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Clips are made at the same rate as the loopback mix, so seconds convert to samples the same way
// on both sides.
constexpr int kRate = 44100;
constexpr float kFrame = 1.0f / 60.0f;

// A 440 Hz tone; at the default amplitude its samples peak near 0.5 * 32767 = 16383, which leaves
// room to see a gain halve it.
std::shared_ptr<const AudioClip> Sine(double seconds, float amplitude = 0.5f) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(amplitude * 32767 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / kRate));
  return std::make_shared<AudioClip>("sine", std::move(s));
}

class LoopbackTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs on a device that is not
  // in loopback mode.
  void SetUp() override {
    device = &world.Service<AudioDevice>();
    ASSERT_TRUE(device->OpenLoopback(kRate));
    ASSERT_EQ(device->GetMode(), AudioDevice::Mode::Loopback);
  }
  AudioSource* Source(std::shared_ptr<const AudioClip> clip, bool loop = false) {
    AudioSource* s = world.CreateGameObject("sound")->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    s->SetLoop(loop);
    return s;
  }
  // Mixes the given time and returns the loudest sample of its second half (after AL's gain ramps).
  float Render(double seconds) {
    // Two floats for each frame, one per channel: 0.1 s is 4410 frames or 8820 floats, and the
    // peak is taken from index 4410 on.
    mixed.assign(static_cast<size_t>(seconds * kRate) * 2, 0.0f);
    EXPECT_TRUE(device->RenderLoopback(mixed));
    float peak = 0;
    for (size_t i = mixed.size() / 2; i < mixed.size(); ++i) peak = std::max(peak, std::fabs(mixed[i]));
    return peak;
  }
  World world;
  AudioDevice* device = nullptr;
  std::vector<float> mixed;
};

TEST_F(LoopbackTest, OneShotSoundsAndEndsWithItsVoice) {
  // At pitch 2 the 0.2 s clip lasts 0.1 s, so the first 0.06 s mixed ends inside it and the second
  // runs past its end.
  AudioSource* s = Source(Sine(0.2));
  s->SetPitch(2);
  s->Play();
  EXPECT_TRUE(s->HasVoice());
  EXPECT_EQ(device->VoicesInUse(), 1);
  EXPECT_GT(Render(0.06), 0.1f);
  world.Frame(kFrame);
  EXPECT_TRUE(s->IsPlaying());
  // The position comes from what was mixed, 0.06 * 2 = 0.12. Had the 1/60 s frame counted as well,
  // it would be about 0.153 and miss the tolerance.
  EXPECT_NEAR(s->Time(), 0.12f, 0.01f);  // clip time runs at twice the speed
  Render(0.06);                          // past the 0.1 s it lasts at pitch 2
  // The frame lets the source notice that its voice has ended and give it back.
  world.Frame(kFrame);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FALSE(s->HasVoice());
  EXPECT_EQ(device->VoicesInUse(), 0);
  EXPECT_EQ(Render(0.05), 0.0f);
}

TEST_F(LoopbackTest, GainsReachTheMix) {
  auto sfx = device->AddGroup("SFX");
  AudioSource* s = Source(Sine(0.5), true);
  s->SetGroup(sfx);
  s->Play();
  // Later levels are compared as a ratio to this one, so the test does not depend on the absolute
  // level AL mixes at.
  const float full = Render(0.1);
  ASSERT_GT(full, 0.1f);

  sfx->SetGain(0.5f);  // picked up by the next frame
  world.Frame(kFrame);
  EXPECT_NEAR(Render(0.1) / full, 0.5f, 0.05f);
  // The volume multiplies the group's gain, 0.5 * 0.5 = 0.25, and is heard here without a frame in
  // between.
  s->SetVolume(0.5f);
  EXPECT_NEAR(Render(0.1) / full, 0.25f, 0.03f);

  device->SetListenerVolume(0);  // the global mute really silences
  EXPECT_EQ(Render(0.1), 0.0f);
  EXPECT_TRUE(s->IsPlaying());
  device->SetListenerVolume(1);
  s->SetMute(true);
  EXPECT_EQ(Render(0.1), 0.0f);
  s->SetMute(false);
  // The gain is still a quarter, hence a lower bar than the 0.1 asked of the full level.
  EXPECT_GT(Render(0.1), 0.05f);
  s->Stop();
  EXPECT_EQ(Render(0.05), 0.0f);
}

TEST_F(LoopbackTest, PauseHoldsTheVoicePosition) {
  AudioSource* s = Source(Sine(1.0));
  s->Play();
  Render(0.3);
  s->Pause();
  // This 0.2 s is mixed while paused and must not move the position: it stays at 0.3, and the 0.1
  // s after UnPause brings it to 0.4.
  EXPECT_EQ(Render(0.2), 0.0f);
  world.Frame(kFrame);
  EXPECT_TRUE(s->IsPaused());
  EXPECT_NEAR(s->Time(), 0.3f, 0.01f);
  s->UnPause();
  EXPECT_GT(Render(0.1), 0.1f);
  EXPECT_NEAR(s->Time(), 0.4f, 0.01f);
}

TEST_F(LoopbackTest, FullPoolRobsTheOldestOneShotWhichKeepsTimeSilently) {
  std::vector<AudioSource*> shots;
  // Eight more than there are voices: each of the last eight takes the voice of the oldest
  // one-shot that still has one, which leaves shots 0 to 7 without.
  for (int i = 0; i < AudioDevice::kVoiceCount + 8; ++i) {
    shots.push_back(Source(Sine(1.0)));
    shots.back()->Play();
  }
  EXPECT_EQ(device->VoicesInUse(), AudioDevice::kVoiceCount);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(shots[i]->HasVoice()) << i;
  for (size_t i = 8; i < shots.size(); ++i) EXPECT_TRUE(shots[i]->HasVoice()) << i;
  for (AudioSource* s : shots) EXPECT_TRUE(s->IsPlaying());
  // With nothing mixed, a voice does not advance, so the frames can end just the shots that lost
  // theirs; 61 frames are a little over their 1 s.
  for (int f = 0; f < 61; ++f) world.Frame(kFrame);  // a second of frames, nothing mixed
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(shots[i]->IsPlaying()) << i;
  for (AudioSource* s : shots) s->Stop();
  EXPECT_EQ(device->VoicesInUse(), 0);

  // Loops are never robbed: a one-shot finding only loops plays silently.
  for (int i = 0; i < AudioDevice::kVoiceCount; ++i) Source(Sine(0.5), true)->Play();
  AudioSource* late = Source(Sine(0.5));
  late->Play();
  EXPECT_FALSE(late->HasVoice());
  EXPECT_TRUE(late->IsPlaying());
  // 31 frames are about 0.517 s, just past the 0.5 s clip.
  for (int f = 0; f < 31; ++f) world.Frame(kFrame);
  EXPECT_FALSE(late->IsPlaying());
}

TEST_F(LoopbackTest, ClosingTheDeviceKeepsPlayingSourcesOnTime) {
  AudioSource* s = Source(Sine(1.0));
  s->Play();
  Render(0.5);
  // Half of the clip has been mixed. The switch takes the voice away, but the position reached has
  // to carry over, and from then on the frames move it.
  device->OpenNull();
  EXPECT_EQ(device->GetMode(), AudioDevice::Mode::Null);
  EXPECT_FALSE(s->HasVoice());
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->Time(), 0.5f, 0.01f);
  int frames = 0;
  // The limit of 100 keeps the loop from hanging. The remaining 0.5 s should take about 30 frames.
  while (s->IsPlaying() && frames < 100) {
    world.Frame(kFrame);
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 2);
}

TEST(AudioDeviceTest, FailedOpenFallsBackToNullMode) {
  World world;
  AudioDevice& device = world.Service<AudioDevice>();
  EXPECT_FALSE(device.Open("no such audio device"));
  EXPECT_EQ(device.GetMode(), AudioDevice::Mode::Null);
  EXPECT_FALSE(device.HasDevice());
  // Mixing on request belongs to loopback mode, so in null mode the call reports false.
  EXPECT_FALSE(device.RenderLoopback({}));
  AudioSource* s = world.CreateGameObject("sound")->AddComponent<AudioSource>();
  s->SetClip(Sine(0.5));
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  for (int f = 0; f < 31; ++f) world.Frame(kFrame);
  EXPECT_FALSE(s->IsPlaying());
}

}  // namespace
