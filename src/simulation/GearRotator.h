// One gear of a conveyor line, turned with the belt.
#pragma once
#include "common/TimeManager.h"
#include "common/ZGBehaviour.h"
#include "engine/core/Transform.h"

namespace ZarvoGames {

class GearRotator : public ZGBehaviour {
 public:
  static constexpr float kDegreesPerUnit = 100;  // degrees per second per unit of belt speed

  // Clockwise for a positive speed.
  void RotateGear(float speed) { transform()->Rotate({0, 0, speed * -kDegreesPerUnit * TimeManager::DeltaTime()}); }
};

}  // namespace ZarvoGames
