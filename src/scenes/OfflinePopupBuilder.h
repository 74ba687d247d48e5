// The offline earnings popup of the game screen, and the wiring that lets the offline
// handler open it, update it while it is open, and hear when it paid or closed.
#pragma once
#include "views/PopupManager.h"

namespace ZarvoGames::Bonus {
class OfflineEarningsHandler;
}

namespace pressmora {

class OfflinePopupBuilder {
 public:
  static ZarvoGames::Popup::PopupTemplate Template();
  // Automatic: a return worth a popup opens one (with the game's other popups through the
  // scene's popup manager).
  static void Wire(ZarvoGames::Bonus::OfflineEarningsHandler& handler);
};

}  // namespace pressmora
