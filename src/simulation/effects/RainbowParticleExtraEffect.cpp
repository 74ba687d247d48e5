/*
 * Play turns the trail back to zero degrees and arms a timer, and Update turns that timer into a z
 * rotation until the half turn is done.
 */
#include "simulation/effects/RainbowParticleExtraEffect.h"

#include <algorithm>

#include "common/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ZarvoGames {

void RainbowParticleExtraEffect::Play() {
  engine::TrailRenderer* t = trail.Get();
  if (t) t->Clear();
  transform()->SetLocalEulerAngles({0, 0, 0});
  if (t) t->SetEmitting(true);
  timer_ = 0;
  sweeping_ = true;
  playedFrame_ = engine::Time::FrameCount();
}

// Driven from Update rather than a routine, so a crush allocates nothing.
void RainbowParticleExtraEffect::Update() {
  if (!sweeping_ || engine::Time::FrameCount() <= playedFrame_) return;
  if (timer_ < kSweepTime) {
    timer_ += TimeManager::DeltaTime();
    // Halfway, at 0.2 s, this gives 90 degrees; the clamp stops a long last frame at 180.
    const float z = std::min(kSweepDegrees * timer_ / kSweepTime, kSweepDegrees);
    transform()->SetLocalEulerAngles({0, 0, z});
    return;
  }
  if (engine::TrailRenderer* t = trail.Get()) t->SetEmitting(false);
  sweeping_ = false;
}

}  // namespace ZarvoGames
