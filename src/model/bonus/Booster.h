// One kind of boost as the configuration describes it (the button's sprites come with the
// boost button).
#pragma once
#include "model/bonus/BoosterType.h"

namespace ZarvoGames::Bonus {

struct Booster {
  BoosterType Type = BoosterType::ZarvoFlood;
  int Duration = 0;  // seconds of game time the boost lasts
};

}  // namespace ZarvoGames::Bonus
