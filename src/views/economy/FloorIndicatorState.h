// The floor indicator animator's integer parameter "State".
#pragma once
#include <cstdint>

namespace ZarvoGames::Economy {

enum class FloorIndicatorState : int32_t {
  Inactive = 0,
  Active = 1,  // the floor the camera targets
  Notify = 2,  // the floor has just become unlockable
};

}  // namespace ZarvoGames::Economy
