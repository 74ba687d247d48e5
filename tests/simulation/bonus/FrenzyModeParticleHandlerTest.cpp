#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "simulation/bonus/FrenzyModeParticleHandler.h"

using ZarvoGames::Bonus::FrenzyModeParticleHandler;

namespace {

// Two particle systems under the effect; a start plays both and runs the sound loop, a stop
// ends their emission at once and the loop after one more sound.
TEST(FrenzyModeParticleHandlerTest, AStopEndsTheEmissionAtOnceAndTheSoundsAfterOneMore) {
  engine::World w;
  engine::GameObject* root = w.CreateGameObject("Frenzy");
  auto* frenzy = root->AddComponent<FrenzyModeParticleHandler>();
  for (const char* name : {"Steam", "Sparks"})
    w.CreateGameObject(name, root->transform())->AddComponent<engine::ParticleSystem>(8)->Settings().playOnAwake = false;
  frenzy->StartParticles();  // asked before the handler started: it waits for its systems
  w.Frame(1 / 60.f);
  w.Frame(1 / 60.f);
  ASSERT_EQ(frenzy->Particles().size(), 2u);
  EXPECT_TRUE(frenzy->IsPlaying());
  EXPECT_TRUE(frenzy->IsSoundLoopRunning());
  for (const auto& ps : frenzy->Particles()) EXPECT_TRUE(ps->IsEmitting());

  frenzy->StopParticles();
  w.Frame(1 / 60.f);
  for (const auto& ps : frenzy->Particles()) EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(frenzy->IsSoundLoopRunning());  // waiting out its pause before the last sound
  for (int i = 0; i < 2 * 60 + 5; ++i) w.Frame(1 / 60.f);
  EXPECT_FALSE(frenzy->IsSoundLoopRunning());
  EXPECT_FALSE(frenzy->interrupt);  // cleared by the loop as it ended
}

}  // namespace
