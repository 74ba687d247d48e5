// The tutorial's steps in the order a new player meets them; stored as their number.
#pragma once
#include <cstdint>

namespace ZarvoGames::Tutorial {

enum class TutorialStep : int32_t {
  Finished = 0,
  Welcome = 1,
  UnlockItem = 2,
  CrushItem = 3,
  HireOperator = 4,
  UpperFloors = 5,
};

}  // namespace ZarvoGames::Tutorial
