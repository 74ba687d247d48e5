// Sets the flick readings after the input manager made this frame's, before anyone reads them.
#pragma once
#include "engine/core/Component.h"
#include "simulation/input/InputManager.h"

namespace test_support {

class FlickFeeder : public engine::Component {
 public:
  bool up = false, down = false;
  int ExecutionOrder() const override { return -5000; }
  void Update() override {
    ZarvoGames::InputManager* input = ZarvoGames::InputManager::Instance();
    if (!input || !(up || down)) return;
    input->UpFlickReading = up;
    input->DownFlickReading = down;
    up = down = false;
  }
};

}  // namespace test_support
