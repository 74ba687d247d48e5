// The bonus product's glow (the SpecialProduct component).
// On the special product's template: starts its glow and sparkles each time the product is
// taken from the pool onto the line. The systems sit on the product's own object, ahead of
// this component, so they are enabled when it is (a child would wake after its parent).
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace ZarvoGames {

class SpecialProduct : public ZGBehaviour {
 public:
  engine::Ref<engine::ParticleSystem> glowParticle;
  engine::Ref<engine::ParticleSystem> sparkleParticle;

  void OnEnable() override {
    if (glowParticle) glowParticle->Play(false);
    if (sparkleParticle) sparkleParticle->Play(false);
  }
};

}  // namespace ZarvoGames
