// Raises the event hub's OnInitialTouch at the session's first touch, on the play field or on
// the UI, then rests.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames {

class InitialTouchReporter : public ZGBehaviour {
 public:
  void Update() override;
};

}  // namespace ZarvoGames
