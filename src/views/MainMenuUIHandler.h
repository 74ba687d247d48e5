// The start screen: shown at once when the scene starts and hidden, animated, at the player's
// first touch (the event hub's OnInitialTouch). Not shown while the tutorial runs.
#pragma once
#include "views/BaseUIHandler.h"

namespace ZarvoGames {

class MainMenuUIHandler : public BaseUIHandler {
 public:
  void Start() override;
};

}  // namespace ZarvoGames
