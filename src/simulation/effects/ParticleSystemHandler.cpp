#include "simulation/effects/ParticleSystemHandler.h"

#include "engine/core/GameObject.h"

namespace ZarvoGames {

void ParticleSystemHandler::Awake() {
  ps = gameObject()->GetComponent<engine::ParticleSystem>();
  std::vector<ParticleSystemExtraEffect*> found;
  gameObject()->GetComponentsInChildren<ParticleSystemExtraEffect>(found, true);
  extraEffects.assign(found.begin(), found.end());
}

void ParticleSystemHandler::Play() {
  gameObject()->SetActive(true);
  if (engine::ParticleSystem* p = ps.Get()) p->Play();
  // Replaying before the particles end keeps a single wait: the first stop returns it.
  waiting_ = true;
  for (auto& effect : extraEffects)
    if (ParticleSystemExtraEffect* e = effect.Get()) e->Play();
}

void ParticleSystemHandler::SetColor(engine::Color color) {
  if (engine::ParticleSystem* p = ps.Get()) p->Settings().startColor = color;
}

// Checked every frame instead of a routine per play: a crush then costs no allocation.
void ParticleSystemHandler::Update() {
  if (!waiting_) return;
  engine::ParticleSystem* p = ps.Get();
  if (p && p->IsPlaying(true)) return;
  waiting_ = false;
  Deactivate();
}

}  // namespace ZarvoGames
