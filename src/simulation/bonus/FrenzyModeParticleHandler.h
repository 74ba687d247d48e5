// A floor's frenzy effect: steam and sparks around the machine and a stream of steam and spark
// sounds, started and stopped by the floor while the manager-frenzy boost runs.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ZarvoGames::Bonus {

class FrenzyModeParticleHandler : public ZGBehaviour {
 public:
  bool interrupt = false;  // asks the sound loop to end after its next sound

  // Turns the effect on or off; the floor starts it, after setting interrupt for a stop.
  engine::Routine StartStopRoutine(bool willStart);
  void StartParticles() { StartRoutine(StartStopRoutine(true)); }
  void StopParticles() {
    interrupt = true;
    StartRoutine(StartStopRoutine(false));
  }

  // The last request: on (true) or off.
  bool IsPlaying() const { return isPlaying; }
  bool IsSoundLoopRunning() const { return soundLoop != 0; }
  const std::vector<engine::Ref<engine::ParticleSystem>>& Particles() const { return allParticles; }

  void Start() override;
  void OnDisable() override { soundLoop = 0; }

 private:
  engine::Routine SoundLoop();

  std::vector<engine::Ref<engine::ParticleSystem>> allParticles;
  bool isCollected = false;
  bool isPlaying = false;
  engine::RoutineId soundLoop = 0;
};

}  // namespace ZarvoGames::Bonus
