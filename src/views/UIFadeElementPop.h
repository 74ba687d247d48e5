// Pops a screen's elements in one after another (and out again in the same order).
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "views/UIFadeBase.h"

namespace ZarvoGames {

class UIFadeElementPop : public UIFadeBase {
 public:
  float popTime = 0.1f;
  float delayStep = 0.05f;
  std::vector<engine::Ref<engine::GameObject>> uiElements;

  // Only elements active in the scene pop in and count toward the time.
  float Appear(float initialDelay, bool isInstant) override;
  // Every element pops out and counts.
  float Disappear(bool isInstant) override;
};

}  // namespace ZarvoGames
