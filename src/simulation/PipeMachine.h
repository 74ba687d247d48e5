// The pipe machine: a body sliding between two fixed heights, from down (t = 0) to up
// (t = 1). A tapped stroke runs linearly in t, an automatic one follows a circular ease.
#pragma once
#include "simulation/MachineMoving.h"

namespace ZarvoGames {

class PipeMachine : public MachineMoving {
 public:
  float maxPositionBody = -0.2f;  // highest body height
  float speedMultiplier = 0.26f;
  float t = 0;
  static constexpr int kStartSoundFloor = 2;  // see ReachTop

  void Init() override;
  void MachineMovement() override;
  void UpdateMachineSize() override;
};

}  // namespace ZarvoGames
