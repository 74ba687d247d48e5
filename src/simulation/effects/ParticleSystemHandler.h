// A pooled crush effect: plays its particle system (children included) and the extra effects
// it carries, and returns itself to the pool once no particle is left.
#pragma once
#include <vector>

#include "common/PoolableObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "simulation/effects/ParticleSystemExtraEffect.h"

namespace ZarvoGames {

class ParticleSystemHandler : public PoolableObject {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  std::vector<engine::Ref<ParticleSystemExtraEffect>> extraEffects;  // on it and its children

  void Play();
  // The start colour becomes this one colour.
  void SetColor(engine::Color color);
  bool IsWaitingForStop() const { return waiting_; }

  void Init() override {}
  void CleanUp() override {}

  // The effects are looked up here, so a template adds the handler after its children.
  void Awake() override;
  void Update() override;
  // Like a routine, the wait ends with the object.
  void OnDisable() override {
    waiting_ = false;
    PoolableObject::OnDisable();
  }

 private:
  bool waiting_ = false;
};

}  // namespace ZarvoGames
