// One piece's homing flight: straight at the target plus a sideways push that fades out.
#pragma once
#include "engine/core/Math.h"

namespace ZarvoGames::ZarvoFlow {

struct DistortedMovementSettings {
  engine::Vec2 DistortionDirection;
  float DistortionMagnitude = 1;
  float DistortionFadeTime = 1;  // seconds for the push to fade to nothing
  float Speed = 1000;            // parent units per second at full speed
  float Delay = 0;               // seconds before the piece appears
};

}  // namespace ZarvoGames::ZarvoFlow
