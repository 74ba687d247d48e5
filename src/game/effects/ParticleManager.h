// The crush effects of the factory: crush and splash requests are queued, the special
// product's two effects play at once.
//
// Partial: requests are queued and counted, nothing is drawn yet; the particle systems,
// the per-frame playback of the queues and the crush effect table come with the effects.
#pragma once
#include <array>
#include <cstdint>

#include "common/SceneSingleton.h"
#include "engine/core/Math.h"

namespace ZarvoGames {

struct ParticleCommand {
  engine::Vec3 Position;
  engine::Color Color;
  int32_t Type = 0;  // a crush effect number (splashes: 0)
};

class ParticleManager : public SceneSingleton<ParticleManager> {
 public:
  static constexpr int kQueueCapacity = 32;

  static void CrushParticleAt(engine::Vec3 pos, int32_t type);
  static void SplashParticleAt(engine::Vec3 pos, engine::Color col);
  static void SpecialParticleAt(engine::Vec3 pos);
  static void SpecialAppearParticleAt(engine::Vec3 pos);

  // What has been asked for, for the playback to come (and for tests).
  int CrushRequests() const { return crushRequests; }
  int SplashRequests() const { return splashRequests; }
  int SpecialRequests() const { return specialRequests; }
  int SpecialAppearRequests() const { return specialAppearRequests; }
  const ParticleCommand& LastCrush() const { return lastCrush; }
  const ParticleCommand& LastSplash() const { return lastSplash; }
  engine::Vec3 LastSpecialAppear() const { return lastSpecialAppear; }

 private:
  int crushRequests = 0, splashRequests = 0, specialRequests = 0, specialAppearRequests = 0;
  ParticleCommand lastCrush, lastSplash;
  engine::Vec3 lastSpecialAppear;
};

}  // namespace ZarvoGames
