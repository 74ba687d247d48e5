/*
 * Collects the particle systems below its object once, then switches them together on request and
 * runs a separate loop of random sounds. Start and stop requests share one routine, which waits
 * until the collection is done. The sound loop isn't killed by a stop; it ends itself when it sees
 * interrupt.
 */
#include "simulation/bonus/FrenzyModeParticleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/system/Random.h"
#include "simulation/sound/SoundManager.h"

namespace ZarvoGames::Bonus {

void FrenzyModeParticleHandler::Start() {
  std::vector<engine::ParticleSystem*> found;
  gameObject()->GetComponentsInChildren<engine::ParticleSystem>(found, true);
  allParticles.assign(found.begin(), found.end());
  isCollected = true;
}

engine::Routine FrenzyModeParticleHandler::StartStopRoutine(bool willStart) {
  // A floor may ask before this handler has started.
  co_await engine::WaitUntil([this] { return isCollected; });
  isPlaying = willStart;
  // A non-zero id means a loop is already live, so a repeated start adds no second stream of
  // sounds.
  if (willStart && soundLoop == 0) {
    interrupt = false;
    soundLoop = StartRoutine(SoundLoop());
  }
  for (const auto& ref : allParticles) {
    engine::ParticleSystem* ps = ref.Get();
    if (!ps) continue;
    if (willStart)
      ps->Play(false);
    else
      ps->Stop(true, engine::StopBehavior::StopEmitting);
  }
}

engine::Routine FrenzyModeParticleHandler::SoundLoop() {
  engine::Random& random = engine::Random::Current();
  for (;;) {
    co_await engine::WaitForSeconds(random.Range(0.5f, 2.0f));
    if (random.Range(0.0f, 1.0f) < 0.5f)
      SoundManager::PlaySound(AudioTypes::FrenzySpark, random.Range(0.6f, 1.4f));
    else
      SoundManager::PlaySound(AudioTypes::FrenzySteam, random.Range(1.2f, 1.4f));
    // Checked after the sound, so a stop can take up to 2 seconds and one more sound to be
    // noticed. Clearing the id lets a later start launch a new loop.
    if (interrupt) {
      interrupt = false;
      soundLoop = 0;
      co_return;
    }
  }
}

}  // namespace ZarvoGames::Bonus
