// The game-over screen's parts, for a scene that has one.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "ui/ResultUIHandler.h"

namespace ZarvoGames {

class GameOverUIHandler : public ResultUIHandler {
 public:
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> percentText;
  float progress = 0;
};

}  // namespace ZarvoGames
