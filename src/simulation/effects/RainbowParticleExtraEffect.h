// A trail that sweeps half a turn around the effect in 0.4 s of game time, then stops drawing.
#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/particles/TrailRenderer.h"
#include "simulation/effects/ParticleSystemExtraEffect.h"

namespace ZarvoGames {

class RainbowParticleExtraEffect : public ParticleSystemExtraEffect {
 public:
  static constexpr float kSweepTime = 0.4f;
  static constexpr float kSweepDegrees = 180;

  engine::Ref<engine::TrailRenderer> trail;

  void Play() override;
  void Update() override;
  void OnDisable() override { sweeping_ = false; }
  bool IsSweeping() const { return sweeping_; }

 private:
  bool sweeping_ = false;
  int64_t playedFrame_ = -1;  // the sweep starts on the frame after Play
  float timer_ = 0;
};

}  // namespace ZarvoGames
