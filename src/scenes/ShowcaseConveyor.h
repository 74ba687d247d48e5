// The showcase's physics: crates drop onto a belt that carries them by its surface speed;
// at the belt's end each one bursts into coins and is removed.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace pressmora {

class ShowcaseSounds;

class ShowcaseConveyor : public engine::Component {
 public:
  float spawnEvery = 1.1f;
  float beltSpeed = 1.4f;
  float endX = 2.3f;
  engine::Ref<engine::ParticleSystem> burst;
  engine::Ref<ShowcaseSounds> sounds;

  void Start() override;
  void Update() override;
  int Spawned() const { return spawned_; }

 private:
  engine::Routine SpawnLoop();
  void SpawnCrate();
  int spawned_ = 0;
};

}  // namespace pressmora
