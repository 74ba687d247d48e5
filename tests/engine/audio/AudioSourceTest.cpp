// Playback timing, pausing and gain routing without a device (the headless case).
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Only the number of samples matters here, 44100 for a second; the constant level is never heard.
std::shared_ptr<const AudioClip> Clip(double seconds) {
  return std::make_shared<AudioClip>("tone", std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 1000));
}

// No test here opens a device, so playback time moves with the world's frames alone.
class NullAudioTest : public ::testing::Test {
 protected:
  AudioSource* Source(double clipSeconds, float pitch = 1, bool loop = false) {
    GameObject* go = world.CreateGameObject("sound");
    AudioSource* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip(clipSeconds));
    s->SetPitch(pitch);
    s->SetLoop(loop);
    return s;
  }
  // Frames run until the source stops; -1 if it still plays after `limit`.
  int FramesUntilStopped(AudioSource* s, int limit = 1000) {
    // The check follows the frame, so the result counts the frames run, the one that ended the
    // sound included.
    for (int f = 1; f <= limit; ++f) {
      world.Frame(kFrame);
      if (!s->IsPlaying()) return f;
    }
    return -1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  World world;
};

struct TimingCase {
  float pitch;
  float timeScale;
  int frames;  // until a 1 s one-shot has ended
};

TEST_F(NullAudioTest, OneShotEndsWhenItsClipWouldAtItsPitch) {
  // The frame count is 60 divided by the pitch, whatever the time scale: 30 at pitch 2, 120 at
  // pitch 0.5.
  const TimingCase cases[] = {
      {1.0f, 1.0f, 60},
      {2.0f, 1.0f, 30},
      {0.5f, 1.0f, 120},
      {1.0f, 0.0f, 60},  // audio runs on unscaled time: a paused game still ends its sounds
      {1.0f, 3.0f, 60},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " time scale " << c.timeScale);
    world.GetTime().timeScale = c.timeScale;
    AudioSource* s = Source(1.0, c.pitch);
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    // One frame of slack, because sums of 1/60 in floating point may land just short of the clip's
    // end or on it.
    EXPECT_NEAR(FramesUntilStopped(s), c.frames, 1);
    // A source that has ended goes back to position 0 instead of staying at the end.
    EXPECT_FLOAT_EQ(s->Time(), 0);
  }
}

TEST_F(NullAudioTest, TimeRunsAtPitchAndLoopWraps) {
  AudioSource* once = Source(1.0, 2.0f);
  AudioSource* loop = Source(1.0, 2.0f, true);
  once->Play();
  loop->Play();
  // 15 frames are 0.25 s, or 0.5 s of clip time at pitch 2.
  Frames(15);
  EXPECT_NEAR(once->Time(), 0.5f, 1e-3f);
  Frames(30);  // 1.5 s of clip time
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(loop->IsPlaying());
  // 45 frames in all make 1.5 s of clip time; the loop keeps what runs past the end, 1.5 - 1 =
  // 0.5, rather than starting over at 0.
  EXPECT_NEAR(loop->Time(), 0.5f, 1e-3f);
  // Another 20 s of clip time, twenty passes, must leave the position in the half-open range from
  // 0 to 1.
  Frames(600);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_GE(loop->Time(), 0.0f);
  EXPECT_LT(loop->Time(), 1.0f);
  loop->SetLoop(false);  // the current pass is its last
  EXPECT_LE(FramesUntilStopped(loop), 30);
}

// Stop goes back to the start, unlike Pause, and Play on a source that is already playing starts
// it again.
TEST_F(NullAudioTest, StopAndPlayRestartFromTheBeginning) {
  AudioSource* s = Source(1.0);
  s->Play();
  Frames(20);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->Time(), 0);
  Frames(5);
  EXPECT_FLOAT_EQ(s->Time(), 0);  // a stopped source does not run on
  s->Play();
  Frames(40);
  s->Play();  // again while playing: from the start, not from 40 frames in
  EXPECT_FLOAT_EQ(s->Time(), 0);
  // A full 60 frames are left, not the 20 that would remain after the 40 already played.
  EXPECT_NEAR(FramesUntilStopped(s), 60, 1);
}

TEST_F(NullAudioTest, PauseHoldsThePosition) {
  AudioSource* s = Source(1.0);
  s->Play();
  Frames(30);
  s->Pause();
  // A paused source does not count as playing, so code that waits for a sound to end has to ask
  // for both states.
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(s->IsPaused());
  Frames(100);
  // The 100 frames would have run well past the end of the clip; the position stays at the 30
  // frames, 0.5 s, played before the pause.
  EXPECT_NEAR(s->Time(), 0.5f, 1e-3f);
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(FramesUntilStopped(s), 30, 1);
  s->UnPause();  // not paused: nothing to resume
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(NullAudioTest, DisablingStopsAndPlayOnAwakeRestarts) {
  AudioSource* s = Source(1.0);
  s->SetPlayOnAwake(true);
  s->Play();
  Frames(10);
  // Deactivating the object ends the sound rather than pausing it, which is why the restart below
  // begins at 0 and not 10 frames in.
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  s->Play();  // refused while inactive
  EXPECT_FALSE(s->IsPlaying());
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FLOAT_EQ(s->Time(), 0);

  s->SetPlayOnAwake(false);
  // Without play on awake, enabling the component again leaves it silent.
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_FALSE(s->IsPlaying());

  // Built with activation held, as templates are: it plays once it wakes up.
  world.HoldActivation();
  GameObject* go = world.CreateGameObject("ambience");
  AudioSource* built = go->AddComponent<AudioSource>();
  built->SetClip(Clip(1.0));
  built->SetPlayOnAwake(true);
  // Neither adding the component nor setting the flag may start the sound while activation is
  // held; the release does.
  EXPECT_FALSE(built->IsPlaying());
  world.ReleaseActivation();
  EXPECT_TRUE(built->IsPlaying());
}

TEST_F(NullAudioTest, NewClipStopsAndNoClipDoesNotPlay) {
  AudioSource* s = Source(1.0);
  s->Play();
  Frames(10);
  // Changing the clip stops the sound, and the next Play runs for the new length, 0.5 s or 30
  // frames.
  s->SetClip(Clip(0.5));
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  EXPECT_NEAR(FramesUntilStopped(s), 30, 1);
  // Play without a clip has to be harmless and leave the source stopped.
  s->SetClip(nullptr);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(NullAudioTest, DestroyedWhilePlayingLeavesTheDeviceConsistent) {
  AudioSource* s = Source(1.0);
  AudioSource* other = Source(1.0);
  s->Play();
  other->Play();
  // The source goes while it still plays; frames after that must no longer reach it, and the other
  // one must end on its usual frame.
  world.Destroy(s->gameObject());
  EXPECT_NEAR(FramesUntilStopped(other), 60, 1);
}

TEST(AudioMixerGroupTest, GainIsTheProductUpTheChain) {
  auto master = std::make_shared<AudioMixerGroup>("Master");
  auto sfx = std::make_shared<AudioMixerGroup>("SFX", master);
  auto crush = std::make_shared<AudioMixerGroup>("Crush", sfx);
  master->SetGain(0.5f);
  // -6.0206 dB is a factor of 10^(-6.0206 / 20) = 0.5.
  sfx->SetGainDb(-6.0206f);
  crush->SetGain(0.8f);
  EXPECT_NEAR(sfx->GetGain(), 0.5f, 1e-4f);
  // Crush, SFX and Master multiply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_NEAR(crush->EffectiveGain(), 0.2f, 1e-4f);
  EXPECT_NEAR(sfx->EffectiveGain(), 0.25f, 1e-4f);
  // A mute silences the groups below it, not the one above, and leaves the stored gain alone.
  sfx->SetMute(true);
  EXPECT_EQ(crush->EffectiveGain(), 0);
  EXPECT_NEAR(master->EffectiveGain(), 0.5f, 1e-6f);
  sfx->SetMute(false);
  // A negative gain counts as 0; it must not turn the signal over.
  crush->SetGain(-2);
  EXPECT_EQ(crush->EffectiveGain(), 0);

  // Crush already reaches Master through SFX, so this would close a ring. The refusal leaves
  // Master without a parent.
  EXPECT_FALSE(master->SetParent(crush));  // a loop would never end
  EXPECT_EQ(master->GetParent(), nullptr);
  crush->SetGain(0.8f);
  // Moved directly under Master, the group no longer takes SFX's gain: 0.8 * 0.5 = 0.4.
  EXPECT_TRUE(crush->SetParent(master));
  EXPECT_NEAR(crush->EffectiveGain(), 0.4f, 1e-6f);
}

TEST_F(NullAudioTest, EffectiveGainFollowsVolumeGroupsAndListener) {
  AudioDevice& device = world.Service<AudioDevice>();
  auto sfx = device.AddGroup("SFX");
  auto ui = device.AddGroup("UI", sfx);
  EXPECT_EQ(device.AddGroup("SFX"), sfx);  // one group per name
  EXPECT_EQ(device.FindGroup("UI"), ui);
  EXPECT_EQ(device.FindGroup("Music"), nullptr);

  AudioSource* s = Source(1.0);
  s->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 0.5f);  // no group: through Master
  device.Master()->SetGain(0.5f);
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 0.25f);
  s->SetGroup(ui);
  sfx->SetGain(0.5f);
  // Volume 0.5, UI 1, SFX 0.5 and Master 0.5 give 0.125, so SFX, added without a parent, hangs
  // under Master.
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 0.125f);

  device.SetListenerVolume(0);
  EXPECT_EQ(s->EffectiveGain(), 0);
  s->Play();  // plays on silently and ends as usual
  EXPECT_NEAR(FramesUntilStopped(s), 60, 1);
  // Neither the listener's volume nor the mute changes the source's own volume, so undoing them
  // brings 0.125 back.
  device.SetListenerVolume(1);
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 0.125f);
  s->SetMute(true);
  EXPECT_EQ(s->EffectiveGain(), 0);
  s->SetMute(false);
  s->SetVolume(3);  // clamped to 1
  // With the volume held at 1, the groups' 0.5 * 0.5 is left.
  EXPECT_FLOAT_EQ(s->EffectiveGain(), 0.25f);
}

}  // namespace
