// The popup templates of the game screen: the level-up reward, the settings, the flying money's
// reward, the offline earnings and the services' popups (loading, consent, rating).
#pragma once
#include <vector>

#include "views/PopupManager.h"

namespace pressmora {

struct HudParts;

class PopupBuilder {
 public:
  static std::vector<ZarvoGames::Popup::PopupTemplate> Templates(const HudParts& parts);
};

}  // namespace pressmora
