// One part of a screen's appearance (a dimmed backdrop, a fade, a pop of elements). Each
// returns how long its animation runs, so the screen knows when it has finished.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames {

class UIFadeBase : public ZGBehaviour {
 public:
  // Seconds until it has appeared (0 when instant).
  virtual float Appear(float initialDelay, bool isInstant) = 0;
  // Seconds until it has disappeared (0 when instant).
  virtual float Disappear(bool isInstant) = 0;
};

}  // namespace ZarvoGames
