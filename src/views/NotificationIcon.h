// The small badge a tab or button shows while something can be bought there.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames {

class NotificationIcon : public ZGBehaviour {
 public:
  // Each changes the badge's object only when it is not already in that state.
  void Activate();
  void Deactivate();
  void SetShown(bool shown) { shown ? Activate() : Deactivate(); }
  bool IsShown() const { return isActive; }

 private:
  bool isActive = false;
};

}  // namespace ZarvoGames
