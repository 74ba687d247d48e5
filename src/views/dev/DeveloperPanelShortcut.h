// Opens the developer panel on Ctrl+Shift+D: a chord for testers at a keyboard that no player
// on a phone, nor one playing with the mouse, ever presses.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames::Developer {

class DeveloperPanelShortcut : public ZGBehaviour {
 public:
  static constexpr const char* kKey = "D";
  void Update() override;
};

}  // namespace ZarvoGames::Developer
