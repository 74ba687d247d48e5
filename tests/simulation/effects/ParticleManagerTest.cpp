// The crush effects' playback: one crush and one splash start per frame, in request order, the
// splash is one shared effect, the special product's effects do not wait, and a crush effect goes
// back to its pool when its particles are gone. Steady play allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "simulation/effects/ParticleManager.h"
#include "simulation/effects/ParticleSystemHandler.h"
#include "simulation/effects/RainbowParticleExtraEffect.h"
#include "simulation/sound/SoundManager.h"
#include "support/AllocationCount.h"

namespace {

using namespace engine;
using namespace ZarvoGames;

constexpr float kDt = 1 / 60.0f;

// Makes a system that ends by itself: it does not loop, and with no steady rate the burst is its
// only source of particles. The lifetime therefore decides how long an effect stays out of its
// pool.
ParticleSystem* Burst(GameObject* go, float lifetime) {
  auto* ps = go->AddComponent<ParticleSystem>(8);
  ParticleSettings& s = ps->Settings();
  s.looping = false;
  // Nothing plays until it is told to, so a playing system in a test proves that the manager
  // started it.
  s.playOnAwake = false;
  s.duration = 0.05f;
  s.rateOverTime = 0;
  s.bursts = {{0, 3, 3, 1, 0.01f}};
  s.startLifetime = lifetime;
  s.startSpeed = 1;
  return ps;
}

// A crush effect whose particles live `lifetime` seconds.
Template Effect(float lifetime) {
  // The lifetime is captured by value because the pool calls this function after Effect has
  // returned.
  return [lifetime] {
    GameObject* go = World::Current().CreateGameObject("Effect");
    Burst(go, lifetime);
    go->AddComponent<ParticleSystemHandler>();
    return go;
  };
}

// Sets up a manager with its shared splash and special effects, and a pool with two kinds of crush
// effect. The egg entries start empty and grow on demand, so many can be out at once; the fruit
// entry holds a single effect and does not grow, which lets a test run it dry.
class ParticleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager, the pooler and the sound manager are reached through static calls, so each is
    // reset before and after every test to keep one test's state out of the next.
    ParticleManager::ResetForTests();
    ObjectPooler::ResetForTests();
    SoundManager::ResetForTests();
    // Components are added first and given their fields afterwards, so activation is held until
    // the pool's items, the manager's effects and the sound clips are all in place.
    w.HoldActivation();
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    pool->ItemsToPool = {
        ObjectPoolItem::Of<ParticleSystemHandler>(Effect(1), 0, "EggCrush1", true),
        ObjectPoolItem::Of<ParticleSystemHandler>(Effect(1), 0, "EggCrush2", true),
        ObjectPoolItem::Of<ParticleSystemHandler>(Effect(0.1f), 1, "FruitCrush2", false),
        ObjectPoolItem::Of<SoundObject>(SoundObject::MakeTemplate(), 1, "", false),
    };
    manager = w.CreateGameObject("Particles")->AddComponent<ParticleManager>();
    GameObject* splash = w.CreateGameObject("Splash", manager->transform());
    Burst(splash, 0.5f);
    splashSub = Burst(w.CreateGameObject("SplashSub", splash->transform()), 0.5f);
    manager->splashParticleMain = splash->AddComponent<ParticleSystemHandler>();
    manager->splashParticleSub = splashSub;
    manager->specialAppearParticle = Burst(w.CreateGameObject("Appear"), 0.5f);
    manager->specialParticle = Burst(w.CreateGameObject("Special"), 0.5f);
    sound = w.CreateGameObject("Sound")->AddComponent<SoundManager>();
    // The list is indexed by the audio type's number, so it needs a slot for each type although
    // only the spawn sound gets a clip, a tenth of a second long.
    sound->clips.resize(kAudioTypeCount);
    sound->clips[static_cast<int>(AudioTypes::SpecialItemZarvoSpawn)] =
        std::make_shared<AudioClip>("spawn", std::vector<int16_t>(AudioClip::kSampleRate / 10, 100));
    w.ReleaseActivation();
    w.Frame(kDt);
  }
  void TearDown() override {
    ParticleManager::ResetForTests();
    ObjectPooler::ResetForTests();
    SoundManager::ResetForTests();
  }

  // The crush effects that are out, in the order the pool made them.
  std::vector<ParticleSystemHandler*> Lent(const char* key) {
    std::vector<ParticleSystemHandler*> out;
    // The list also holds sound objects and effects that are back in the pool, hence the checks
    // for being lent out and for the key.
    for (auto& p : pool->PooledObjects)
      if (p && p->IsHandedOut() && p->Key() == key) out.push_back(p->gameObject()->GetComponent<ParticleSystemHandler>());
    return out;
  }

  World w;
  ObjectPooler* pool = nullptr;
  ParticleManager* manager = nullptr;
  ParticleSystem* splashSub = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(ParticleManagerTest, TenCrushesInOneFrameStartOnTenConsecutiveFramesInOrder) {
  // The x position marks each request with its number, which makes the order of the starts
  // visible.
  for (int i = 0; i < 10; ++i) ParticleManager::CrushParticleAt({float(i), 1, 0}, CrushObject::Egg1);
  for (int frame = 1; frame <= 10; ++frame) {
    w.Frame(kDt);
    const auto lent = Lent("EggCrush1");
    ASSERT_EQ(lent.size(), size_t(frame));
    // Frame 3, for example, must show three effects with the newest at x = 2. The last entry is
    // the newest because the pool grows by one each time: the particles live 1 s, so none has
    // returned within these ten frames.
    EXPECT_FLOAT_EQ(lent.back()->transform()->GetPosition().x, float(frame - 1));
    EXPECT_TRUE(lent.back()->ps->IsPlaying());
  }
  w.Frame(kDt);
  EXPECT_EQ(Lent("EggCrush1").size(), 10u);
  EXPECT_EQ(manager->PendingCrushes(), 0u);
}

TEST_F(ParticleManagerTest, ASilentMemberTakesItsFrameAndPlaysNothingASharedOnePlaysItsNeighbour) {
  ParticleManager::CrushParticleAt({1, 0, 0}, CrushObject::Egg3);
  ParticleManager::CrushParticleAt({2, 0, 0}, CrushObject::Egg4);
  ParticleManager::CrushParticleAt({3, 0, 0}, int32_t{99});  // a bad number from data
  ParticleManager::CrushParticleAt({4, 0, 0}, CrushObject::Egg1);
  w.Frame(kDt);
  // Egg3 borrows the effect of its neighbour, EggCrush2.
  ASSERT_EQ(Lent("EggCrush2").size(), 1u);
  EXPECT_FLOAT_EQ(Lent("EggCrush2")[0]->transform()->GetPosition().x, 1);
  // These two frames go to Egg4 and to 99. Neither plays anything, but each uses up its turn, so
  // Egg1, asked for fourth, starts on the fourth frame.
  w.Frame(kDt);
  w.Frame(kDt);
  EXPECT_EQ(Lent("EggCrush1").size(), 0u);
  w.Frame(kDt);
  ASSERT_EQ(Lent("EggCrush1").size(), 1u);
  EXPECT_FLOAT_EQ(Lent("EggCrush1")[0]->transform()->GetPosition().x, 4);
}

TEST_F(ParticleManagerTest, TwoSplashesInOneFrameMoveAndRecolourTheSharedSplashOnConsecutiveFrames) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  ParticleManager::SplashParticleAt({1, 2, 0}, red);
  ParticleManager::SplashParticleAt({5, 6, 0}, blue);
  ParticleSystemHandler* splash = manager->splashParticleMain.Get();
  w.Frame(kDt);
  EXPECT_FLOAT_EQ(splash->transform()->GetPosition().x, 1);
  EXPECT_EQ(splash->ps->Settings().startColor.GetColor(), red);
  // The sub-system has a start colour of its own, so it must be changed together with the main one
  // or the splash would show two colours.
  EXPECT_EQ(splashSub->Settings().startColor.GetColor(), red);
  EXPECT_TRUE(splash->ps->IsPlaying(true));
  EXPECT_EQ(manager->PendingSplashes(), 1u);
  w.Frame(kDt);
  EXPECT_FLOAT_EQ(splash->transform()->GetPosition().y, 6);
  EXPECT_EQ(splash->ps->Settings().startColor.GetColor(), blue);
  EXPECT_EQ(splashSub->Settings().startColor.GetColor(), blue);
  EXPECT_EQ(manager->PendingSplashes(), 0u);
}

TEST_F(ParticleManagerTest, TheSpecialEffectsPlayAtOnceTheAppearanceWithItsSound) {
  // No frame runs in this test, so whatever is seen playing was started inside the call itself.
  ParticleManager::SpecialAppearParticleAt({3, 4, 0});
  ParticleSystem* appear = manager->specialAppearParticle.Get();
  EXPECT_FLOAT_EQ(appear->transform()->GetPosition().x, 3);
  EXPECT_TRUE(appear->IsPlaying());
  SoundObject* spawnSound = nullptr;
  // Sounds come from the same pool as the effects, and the cast picks them out.
  for (auto& p : pool->PooledObjects)
    if (auto* s = dynamic_cast<SoundObject*>(p.Get()); s && s->IsHandedOut()) spawnSound = s;
  ASSERT_NE(spawnSound, nullptr);
  EXPECT_EQ(spawnSound->AudioType, AudioTypes::SpecialItemZarvoSpawn);

  ParticleManager::SpecialParticleAt({-2, 1, 0});
  EXPECT_FLOAT_EQ(manager->specialParticle->transform()->GetPosition().x, -2);
  EXPECT_TRUE(manager->specialParticle->IsPlaying());
  EXPECT_EQ(manager->PendingCrushes() + manager->PendingSplashes(), 0u);
}

TEST_F(ParticleManagerTest, AnEffectReturnsToItsPoolWhenItsParticlesStopAndIsLentAgain) {
  ParticleManager::CrushParticleAt({0, 0, 0}, CrushObject::Fruit2);
  w.Frame(kDt);
  ASSERT_EQ(Lent("FruitCrush2").size(), 1u);
  ParticleSystemHandler* handler = Lent("FruitCrush2")[0];
  ParticleManager::CrushParticleAt({0, 0, 0}, CrushObject::Fruit2);  // the only one is out: nothing plays
  w.Frame(kDt);
  EXPECT_EQ(Lent("FruitCrush2").size(), 1u);
  int frames = 0;
  // The limit of 60 frames ends the loop even if the effect is never returned; the checks below
  // then fail instead of the test hanging.
  while (handler->IsHandedOut() && frames < 60) {
    w.Frame(kDt);
    ++frames;
  }
  EXPECT_FALSE(handler->IsHandedOut());
  EXPECT_FALSE(handler->gameObject()->IsActiveSelf());
  // 0.1 s is six frames, but counting starts after the effect's first frame and one more, so the
  // bound is lower.
  EXPECT_GE(frames, 4);  // lived its 0.1 s
  ParticleManager::CrushParticleAt({7, 0, 0}, CrushObject::Fruit2);
  w.Frame(kDt);
  ASSERT_EQ(Lent("FruitCrush2").size(), 1u);
  EXPECT_EQ(Lent("FruitCrush2")[0], handler);
  // An x of 7 also shows that the request made while the effect was out is not kept: it would have
  // come first, at x = 0.
  EXPECT_FLOAT_EQ(handler->transform()->GetPosition().x, 7);
}

TEST_F(ParticleManagerTest, ACarriedRainbowSweepsHalfATurnInFourTenthsOfASecondThenStopsItsTrail) {
  GameObject* root = w.CreateGameObject("Effect");
  Burst(root, 1);
  GameObject* pivot = w.CreateGameObject("Rainbow", root->transform());
  auto* trail = w.CreateGameObject("Trail", pivot->transform())->AddComponent<TrailRenderer>();
  trail->SetEmitting(false);
  auto* rainbow = pivot->AddComponent<RainbowParticleExtraEffect>();
  rainbow->trail = trail;
  pivot->transform()->SetLocalEulerAngles({0, 0, 90});  // left over from an earlier play
  // The handler comes last because it collects the extra effects below it as it is added; the test
  // never puts the rainbow into the list itself.
  auto* handler = root->AddComponent<ParticleSystemHandler>();
  ASSERT_EQ(handler->extraEffects.size(), 1u);

  handler->Play();
  EXPECT_TRUE(trail->IsEmitting());
  EXPECT_EQ(pivot->transform()->GetLocalEulerAngles().z, 0);
  for (int i = 0; i < 12; ++i) w.Frame(kDt);  // 0.2 s
  // Half of the 0.4 s has passed, so the pivot is halfway through its 180 degrees.
  EXPECT_NEAR(pivot->transform()->GetLocalEulerAngles().z, 90, 0.5f);
  int frames = 12;
  while (rainbow->IsSweeping() && frames < 60) {
    w.Frame(kDt);
    ++frames;
  }
  // 0.4 s is 24 frames; the tolerance leaves room for the frame on which the sweep ends.
  EXPECT_NEAR(frames, 25, 1);
  EXPECT_FLOAT_EQ(pivot->transform()->GetLocalEulerAngles().z, 180);
  EXPECT_FALSE(trail->IsEmitting());
}

TEST_F(ParticleManagerTest, SteadyCrushesAndSplashesAllocateNothing) {
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // One crush a frame on average, with a backlog that comes and goes.
      if (i % 4 != 1) ParticleManager::CrushParticleAt({float(i % 5), 0, 0}, CrushObject::Fruit2);
      // Each group of four frames asks for two, none, one and one crushes. The first frame leaves
      // one waiting, and the second, with no request of its own, clears it.
      if (i % 4 == 0) ParticleManager::CrushParticleAt({0, 0, 0}, CrushObject::Egg1);
      ParticleManager::SplashParticleAt({float(i % 3), 0, 0}, Color{1, 0.5f, 0, 1});
      w.Frame(kDt);
    }
  };
  // An egg effect lasts about 60 frames and one is lent every four, so some 15 are out at once;
  // 240 frames are enough to reach that level.
  play(240);  // the expanding pool has made what it needs
  const long before = gAllocations;
  play(240);
  EXPECT_EQ(gAllocations - before, 0);
}

}  // namespace
