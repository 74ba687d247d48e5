/*
 * Checks how SoundManager plays clips through pooled sound objects and how its mute switch reaches
 * the store and the listener volume. PlaySound borrows an object, sets clip, pitch and volume, and
 * the object goes back when its sound ends or is stopped. As the same object is soon lent again,
 * several tests make sure that nothing left from an earlier loan touches the next one. The manager
 * and the pooler are reached through static calls, so they are reset before a world is built.
 */
#include <gtest/gtest.h>

#include "common/ObjectPooler.h"
#include "engine/audio/AudioDevice.h"
#include "engine/store/KeyValueStore.h"
#include "simulation/sound/SoundHandle.h"
#include "simulation/sound/SoundManager.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

// Only the length matters to these tests, so each sample has the same value.
std::shared_ptr<const AudioClip> Clip(double seconds) {
  return std::make_shared<AudioClip>("test", std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 100));
}

// A manager with two short clips and a pool of sound objects, in a headless world.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundManager::ResetForTests();
    ObjectPooler::ResetForTests();
    w.HoldActivation();
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    // The pool starts with one object, which lets the tests expect the same object again after
    // each return.
    pool->ItemsToPool = {ObjectPoolItem::Of<SoundObject>(SoundObject::MakeTemplate(), 1, "", true)};
    GameObject* go = w.CreateGameObject("Sound");
    go->transform()->SetPosition({2, 3, 0});
    manager = go->AddComponent<SoundManager>();
    // Clips are looked up by the number of their AudioTypes member. The slots not filled below
    // stay empty, which the test for a member without a clip relies on.
    manager->clips.resize(kAudioTypeCount);
    manager->clips[static_cast<int>(AudioTypes::ButtonClick)] = Clip(0.105);
    manager->clips[static_cast<int>(AudioTypes::Egg1Stuck)] = Clip(2.0);
    w.ReleaseActivation();
  }
  // Runs while the world is still alive, since the fixture's members are destroyed only after
  // TearDown.
  void TearDown() override { ObjectPooler::CallAllPooledObjects(true); }
  // Frames until the object is back in the pool (the frame it returns counts), at most limit.
  int FramesUntilReturned(SoundObject* s, int limit = 200) {
    for (int f = 1; f <= limit; ++f) {
      w.Frame(1 / 60.f);
      if (!s->IsHandedOut()) return f;
    }
    return -1;
  }
  World w;
  ObjectPooler* pool = nullptr;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, MuteSwitchIsStoredAndAppliedToTheGlobalVolume) {
  KeyValueStore& store = w.Service<KeyValueStore>();
  AudioDevice& device = w.Service<AudioDevice>();
  EXPECT_FALSE(SoundManager::Mute());  // nothing stored: sound on
  w.Frame(1 / 60.f);
  EXPECT_EQ(device.GetListenerVolume(), 1.0f);

  SoundManager::SetMute(true);
  // The default of -1 tells a stored value from a missing one.
  EXPECT_EQ(store.GetInt(SoundManager::SoundSettingKey, -1), 1);
  // No frame has run since SetMute, so the setter itself must apply the volume.
  EXPECT_EQ(device.GetListenerVolume(), 0.0f);
  EXPECT_TRUE(SoundManager::Mute());

  SoundManager::SetMute(false);
  EXPECT_EQ(store.GetInt(SoundManager::SoundSettingKey, -1), 0);
  EXPECT_EQ(device.GetListenerVolume(), 1.0f);

  store.SetInt(SoundManager::SoundSettingKey, 2);  // anything but 1 is sound on
  EXPECT_FALSE(SoundManager::Mute());
}

TEST(SoundManagerStartTest, AStoredMuteSilencesFromTheStart) {
  SoundManager::ResetForTests();
  World w;
  // The setting is stored before the manager exists, so the manager has to read it as it starts.
  w.Service<KeyValueStore>().SetInt(SoundManager::SoundSettingKey, 1);
  w.CreateGameObject("Sound")->AddComponent<SoundManager>()->clips.resize(kAudioTypeCount);
  w.Frame(1 / 60.f);
  EXPECT_EQ(w.Service<AudioDevice>().GetListenerVolume(), 0.0f);
}

TEST_F(SoundManagerTest, OneShotReturnsToThePoolTheFrameItEnds) {
  SoundObject* s = SoundManager::PlaySound(AudioTypes::ButtonClick, 1.0f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->AudioType, AudioTypes::ButtonClick);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->GetVolume(), 1.0f);
  EXPECT_EQ(s->transform()->GetPosition().x, 2.0f);
  ASSERT_NE(s->GetGroup(), nullptr);
  EXPECT_EQ(s->GetGroup()->GetName(), "Interface");
  // 0.105 s of clip at 1/60 s a frame: still playing after 6 frames, over after the 7th.
  EXPECT_EQ(FramesUntilReturned(s), 8);
  EXPECT_FALSE(s->gameObject()->IsActiveSelf());
}

TEST_F(SoundManagerTest, PitchIsPassedThroughAndSetsTheSpeed) {
  SoundObject* s = SoundManager::PlaySound(AudioTypes::ButtonClick, 2.0f);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetPitch(), 2.0f);
  // At double speed 0.105 s of clip lasts 0.0525 s, a little over 3 frames. It is over after the
  // 4th and the object is back in the 5th, against the 8th at normal pitch.
  EXPECT_EQ(FramesUntilReturned(s), 5);
  // The next hand-out starts from volume 1 and its own pitch.
  s->VolumeControl(0.3f);
  SoundObject* again = SoundManager::PlaySound(AudioTypes::ButtonClick, 0.5f);
  ASSERT_EQ(again, s);
  EXPECT_EQ(again->GetVolume(), 1.0f);
  EXPECT_EQ(again->GetPitch(), 0.5f);
}

TEST_F(SoundManagerTest, StopReturnsAtOnceAndLeavesTheNextHandOutAlone) {
  SoundObject* s = SoundManager::PlaySound(AudioTypes::Egg1Stuck, 1.0f);
  ASSERT_NE(s, nullptr);
  w.Frame(1 / 60.f);
  s->Stop();
  EXPECT_FALSE(s->IsHandedOut());
  EXPECT_FALSE(s->IsPlaying());
  s->Stop();  // a second stop of a returned object does nothing
  EXPECT_FALSE(s->IsHandedOut());

  // The same object plays the next sound; the cut sound's wait must not return it early.
  SoundObject* next = SoundManager::PlaySound(AudioTypes::ButtonClick, 1.0f);
  ASSERT_EQ(next, s);
  EXPECT_EQ(FramesUntilReturned(next), 8);
}

TEST_F(SoundManagerTest, LoopingSoundStaysUntilStoppedAndCleanUpTurnsLoopingOff) {
  SoundObject* s = SoundManager::PlaySound(AudioTypes::ButtonClick, 1.0f);
  ASSERT_NE(s, nullptr);
  s->Stop();
  s = pool->GetPooledObject<SoundObject>();
  ASSERT_NE(s, nullptr);
  s->Loop(true)->Play(manager->clips[0], nullptr);
  for (int i = 0; i < 30; ++i) w.Frame(1 / 60.f);
  EXPECT_TRUE(s->IsHandedOut());
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_FALSE(s->IsHandedOut());
  // Looping must be off again, or the next sound played on this object would repeat without end.
  EXPECT_FALSE(s->gameObject()->GetComponent<AudioSource>()->GetLoop());
}

TEST_F(SoundManagerTest, HandleDoesNotStopAReusedObject) {
  SoundHandle stuck = SoundManager::PlaySound(AudioTypes::ButtonClick, 1.0f);
  ASSERT_TRUE(stuck);
  SoundObject* first = stuck.Get();
  FramesUntilReturned(first);
  EXPECT_FALSE(stuck);  // its sound is over

  SoundObject* other = SoundManager::PlaySound(AudioTypes::Egg1Stuck, 1.0f);
  ASSERT_EQ(other, first);  // the pool lends the same object again
  // The old handle points at the very object that now plays another sound, so the address alone
  // cannot decide; the handle must see that its own loan is over.
  stuck.Stop();
  EXPECT_TRUE(other->IsHandedOut());
  EXPECT_TRUE(other->IsPlaying());

  // A handle made during the current loan does stop the sound, so the refusal above was due to the
  // ended loan.
  SoundHandle live = other;
  live.Stop();
  EXPECT_FALSE(other->IsHandedOut());
}

TEST_F(SoundManagerTest, MemberWithoutClipPlaysNothingAndTakesNothing) {
  EXPECT_EQ(SoundManager::PlaySound(AudioTypes::Factory1, 1.0f), nullptr);
  EXPECT_EQ(SoundManager::PlaySound(AudioTypes::Factory1, 1.0f), nullptr);  // logged once only
  SoundObject* s = SoundManager::PlaySound(AudioTypes::ButtonClick, 1.0f);
  EXPECT_EQ(s, pool->PooledObjects[0].Get());  // the first object was still free
  // Had either failed call taken the object, the pool would have had to grow or give nothing here.
  EXPECT_EQ(pool->PooledObjects.size(), 1u);
}

TEST(SoundManagerAbsentTest, PlayingWithoutManagerOrPoolGivesNull) {
  SoundManager::ResetForTests();
  ObjectPooler::ResetForTests();
  World w;
  EXPECT_EQ(SoundManager::PlaySound(AudioTypes::ButtonClick, 1.0f), nullptr);
  auto* m = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
  // With a clip for each type, the missing pool is the only reason left for the null.
  m->clips.assign(kAudioTypeCount, Clip(0.1));
  EXPECT_EQ(SoundManager::PlaySound(AudioTypes::ButtonClick, 1.0f), nullptr);  // no pool
}

}  // namespace
