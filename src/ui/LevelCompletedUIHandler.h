// The level-completed screen's parts, for a scene that has one.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "ui/ResultUIHandler.h"
#include "ui/UIConfettiHandler.h"

namespace ZarvoGames {

class LevelCompletedUIHandler : public ResultUIHandler {
 public:
  engine::Ref<engine::Label> levelCompletedText;
  engine::Ref<UIConfettiHandler> confettiHandler;
};

}  // namespace ZarvoGames
