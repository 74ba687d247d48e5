// The hammer: swings about a pivot from raised (t = 1) to struck (t = 0). A tapped stroke
// runs linearly in t, an automatic one follows a cubic ease.
#pragma once
#include "simulation/MachineMoving.h"

namespace ZarvoGames {

class MachineHammerMoving : public MachineMoving {
 public:
  engine::Ref<engine::Transform> hammerRoot;  // the pivot
  float minimumRotation = 2;                  // degrees about z when struck
  float maximumRotation = -35;                // degrees when raised
  float t = 1;
  float speedMultiplier = 0.26f;
  static constexpr int kStartSoundFloor = 1;  // see ReachTop

  // Raised and ready to strike.
  void Init() override;
  void MachineMovement() override;
  void UpdateMachineSize() override;
};

}  // namespace ZarvoGames
