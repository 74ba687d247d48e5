// On the special product's template: starts its glow when it enters the line.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace ZarvoGames {

class BonusProductGlow : public ZGBehaviour {
 public:
  engine::Ref<engine::ParticleSystem> glowParticle;
  engine::Ref<engine::ParticleSystem> sparkleParticle;

  void OnEnable() override {
    if (glowParticle) glowParticle->Play();
    if (sparkleParticle) sparkleParticle->Play();
  }
};

}  // namespace ZarvoGames
