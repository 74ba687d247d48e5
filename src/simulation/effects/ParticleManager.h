// Plays the crush effects: the product's own effect and a coloured splash are queued and started
// at most one of each per frame, so an explosion that crushes ten products spreads their effects
// over ten frames; the special product's two effects play at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/SceneSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "model/CrushObject.h"
#include "simulation/effects/ParticleSystemHandler.h"

namespace ZarvoGames {

class ParticleManager : public SceneSingleton<ParticleManager> {
 public:
  struct ParticleCommand {
    engine::Vec3 Pos;
    CrushObject Type = CrushObject::None;  // crushes only
    engine::Color Color;                   // splashes only
  };
  // What callers asked for last, for their tests.
  struct Request {
    engine::Vec3 Position;
    engine::Color Color;
    CrushObject Type = CrushObject::None;
  };

  // Room for an explosion's worth of requests before a queue grows.
  static constexpr int kQueueCapacity = 32;

  engine::Ref<ParticleSystemHandler> splashParticleMain;  // the one splash, moved for each
  engine::Ref<engine::ParticleSystem> splashParticleSub;   // tinted along with it
  engine::Ref<engine::ParticleSystem> specialAppearParticle;
  engine::Ref<engine::ParticleSystem> specialParticle;

  static void CrushParticleAt(engine::Vec3 pos, CrushObject type);
  // A number from data; numbers outside the enumeration play nothing.
  static void CrushParticleAt(engine::Vec3 pos, int32_t type) { CrushParticleAt(pos, static_cast<CrushObject>(type)); }
  static void SplashParticleAt(engine::Vec3 pos, engine::Color col);
  static void SpecialParticleAt(engine::Vec3 pos);
  // Also plays the special product's spawn sound.
  static void SpecialAppearParticleAt(engine::Vec3 pos);

  size_t PendingCrushes() const { return crushCommands.size() - crushHead; }
  size_t PendingSplashes() const { return splashCommands.size() - splashHead; }

  int CrushRequests() const { return crushRequests; }
  int SplashRequests() const { return splashRequests; }
  int SpecialRequests() const { return specialRequests; }
  int SpecialAppearRequests() const { return specialAppearRequests; }
  const Request& LastCrush() const { return lastCrush; }
  const Request& LastSplash() const { return lastSplash; }
  engine::Vec3 LastSpecialAppear() const { return lastSpecialAppear; }

  ParticleManager();
  // Registered on the first read of Instance, not when created.
  void Awake() override {}
  void Start() override;

 private:
  engine::Routine CommandRoutine();
  void ExecuteCrush(const ParticleCommand& c);
  void ExecuteSplash(const ParticleCommand& c);
  static void Push(std::vector<ParticleCommand>& queue, size_t& head, const ParticleCommand& c);
  static bool Pop(std::vector<ParticleCommand>& queue, size_t& head, ParticleCommand& out);

  // Oldest first from the head; the consumed front is dropped in bulk, keeping the capacity.
  std::vector<ParticleCommand> crushCommands, splashCommands;
  size_t crushHead = 0, splashHead = 0;

  int crushRequests = 0, splashRequests = 0, specialRequests = 0, specialAppearRequests = 0;
  Request lastCrush, lastSplash;
  engine::Vec3 lastSpecialAppear;
};

}  // namespace ZarvoGames
