// One piece's two-step flight: a short spread away from the source, then a move to the target.
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace ZarvoGames::ZarvoFlow {

struct TwoStepMovementSettings {
  float Delay = 0;
  float SpreadTime = 1;
  float SpreadMinSpeed = 25;  // the spread distance is drawn between these
  float SpreadMaxSpeed = 100;
  float MoveTime = 1;
  engine::Vec2 SpreadDirection;
  engine::Ease SpreadEaseType = engine::Ease::InOutQuart;
  engine::Ease MoveEaseType = engine::Ease::InOutCubic;
};

}  // namespace ZarvoGames::ZarvoFlow
