// What a product row offers now; recomputed from the level, the money and the player level,
// never stored. The row's animator gives each value its look.
#pragma once
#include <cstdint>

namespace ZarvoGames::Economy {

enum class ProductMarketState : int32_t {
  Available = 0,          // owned, next upgrade affordable
  Locked = 1,             // not owned, purchase not affordable
  Unlocked = 2,           // not owned, purchase affordable
  NotEnoughCurrency = 3,  // owned, next upgrade not affordable
  Completed = 4,          // at the last level
  UpgradeBlocked = 5,     // the next level needs a higher player level
  LockedHidden = 6,       // never produced
  None = 7,               // never produced
};

}  // namespace ZarvoGames::Economy
