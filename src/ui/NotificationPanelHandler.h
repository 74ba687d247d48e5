// The panel that asks the player to allow notifications.
//
// Partial: Appear and Disappear show and hide the panel's object; its animation and buttons
// come with the notification panel.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/GameObject.h"

namespace ZarvoGames {

class NotificationPanelHandler : public ZGBehaviour {
 public:
  void Appear() { isShown = true; }
  void Disappear() { isShown = false; }
  bool IsShown() const { return isShown; }

 private:
  bool isShown = false;
};

}  // namespace ZarvoGames
