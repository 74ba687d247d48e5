// One kind of boost as the configuration describes it: its type, how long it lasts and the
// sprites of its button's four layers.
#pragma once
#include <string>

#include "model/BoosterType.h"

namespace ZarvoGames::Bonus {

struct Booster {
  Booster() = default;
  Booster(BoosterType type, int duration) : Type(type), Duration(duration) {}

  BoosterType Type = BoosterType::ZarvoFlood;
  int Duration = 0;  // seconds of game time the boost lasts
  std::string ButtonImage;       // the icon
  std::string ButtonBackground;  // the face behind it
  std::string ButtonFillImage;   // the ring that drains with the button's time
  std::string ShineImage;        // the glint over it
};

}  // namespace ZarvoGames::Bonus
