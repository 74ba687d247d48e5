// A gear turning on its own (loading screens).
#pragma once
#include "common/TimeManager.h"
#include "common/ZGBehaviour.h"
#include "engine/core/Transform.h"

namespace ZarvoGames {

class LoadingGearRotator : public ZGBehaviour {
 public:
  float RotateSpeed = 1;  // turns per second, counter-clockwise when positive

  void Update() override { transform()->Rotate({0, 0, RotateSpeed * 360 * TimeManager::DeltaTime()}); }
};

}  // namespace ZarvoGames
