/*
 * Polls the boost manager from an endless routine and switches the particle system only when the
 * answer differs from isActive.
 */
#include "simulation/bonus/BoosterParticleHandler.h"

#include "engine/particles/ParticleSystem.h"
#include "model/bonus/BoostManager.h"

namespace ZarvoGames::Bonus {

void BoosterParticleHandler::Start() {
  ps = particleSystem();
  StartRoutine(Watch());
}

engine::Routine BoosterParticleHandler::Watch() {
  for (;;) {
    BoostManager* boosts = BoostManager::Instance();
    const bool running = boosts && boosts->IsBoostActive(type);
    engine::ParticleSystem* system = ps.Get();
    // Acting on changes alone avoids restarting the effect on every check. A missing manager
    // counts as no boost and stops a running effect.
    if (!isActive && running) {
      isActive = true;
      if (system) system->Play(true);
    } else if (isActive && !running) {
      isActive = false;
      if (system) system->Stop(true, engine::StopBehavior::StopEmitting);
    }
    co_await engine::WaitForSeconds(1);
  }
}

}  // namespace ZarvoGames::Bonus
