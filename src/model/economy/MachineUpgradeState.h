// What a machine upgrade row offers now; recomputed from the level, the money and the player
// level, never stored. The row's animator gives each value its look.
#pragma once
#include <cstdint>

namespace ZarvoGames::Economy {

enum class MachineUpgradeState : int32_t {
  Available = 0,          // next level affordable
  NotEnoughCurrency = 1,  // next level not affordable
  Completed = 2,          // at the last level
  UpgradeBlocked = 3,     // the next level needs a higher player level
};

}  // namespace ZarvoGames::Economy
