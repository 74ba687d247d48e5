// What the game-over and level-completed screens share: the score, the best score with its
// crown, and the level number. They show and hide like any screen and add no behaviour.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/BaseUIHandler.h"

namespace ZarvoGames {

class ResultUIHandler : public BaseUIHandler {
 public:
  engine::Ref<engine::Image> newBestCrownIcon;
  engine::Ref<engine::Label> scoreText;
  engine::Ref<engine::Label> highScoreText;
  engine::Ref<engine::Label> currentScoreText;
  engine::Ref<engine::GameObject> highScoreGroup;
  int currentLevelNumber = 0;
};

}  // namespace ZarvoGames
