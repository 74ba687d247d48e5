/*
 * Each static call finds the scene's instance and records the request there; without an instance
 * the request is dropped. The stored command is overwritten by the next one, so only the counters
 * show how many came.
 */
#include "game/effects/ParticleManager.h"

namespace ZarvoGames {

void ParticleManager::CrushParticleAt(engine::Vec3 pos, int32_t type) {
  ParticleManager* m = Instance();
  if (!m) return;
  ++m->crushRequests;
  m->lastCrush = {pos, engine::Color::White(), type};
}

void ParticleManager::SplashParticleAt(engine::Vec3 pos, engine::Color col) {
  ParticleManager* m = Instance();
  if (!m) return;
  ++m->splashRequests;
  m->lastSplash = {pos, col, 0};
}

// Counted only; the position is not kept.
void ParticleManager::SpecialParticleAt(engine::Vec3 /*pos*/) {
  if (ParticleManager* m = Instance()) ++m->specialRequests;
}

void ParticleManager::SpecialAppearParticleAt(engine::Vec3 pos) {
  ParticleManager* m = Instance();
  if (!m) return;
  ++m->specialAppearRequests;
  m->lastSpecialAppear = pos;
}

}  // namespace ZarvoGames
