// The screen of play: shown, animated, when the scene starts.
#pragma once
#include "ui/BaseUIHandler.h"

namespace ZarvoGames {

class InGameUIHandler : public BaseUIHandler {
 public:
  void Start() override;
  // An idle game keeps no score.
  void UpdateScore(int /*score*/) {}
};

}  // namespace ZarvoGames
