// Plays the particle system on its object while a boost of its type runs: checked once a
// second of game time, so it follows a boost's start and end within a second. A stop lets the
// particles already out live out.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Routine.h"
#include "model/BoosterType.h"

namespace ZarvoGames::Bonus {

class BoosterParticleHandler : public ZGBehaviour {
 public:
  BoosterType type = BoosterType::ZarvoFlood;

  bool IsActive() const { return isActive; }

  void Start() override;
  void OnDisable() override { isActive = false; }

 private:
  engine::Routine Watch();

  engine::Ref<engine::ParticleSystem> ps;
  bool isActive = false;
};

}  // namespace ZarvoGames::Bonus
