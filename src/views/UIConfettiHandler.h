// A celebration: two UI parts spring up from nothing while a confetti burst plays.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

namespace ZarvoGames {

class UIConfettiHandler : public ZGBehaviour {
 public:
  static constexpr float kPopTime = 1.0f;
  static constexpr float kMainPartDelay = 0.1f;

  engine::Ref<engine::RectTransform> mainPart;
  engine::Ref<engine::RectTransform> smallPart;
  engine::Ref<engine::ParticleSystem> confettiParticles;

  void Start() override;
  void PlayConfetti();
  void PlayConfetti(float delay);

 private:
  engine::Routine PlayAfter(float delay);
};

}  // namespace ZarvoGames
