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

// Crushes the operator step counts before it offers the free operator; its count is this
// while the offer stands, and one more once the player has taken it.
inline constexpr int kHireOperatorCrushes = 4;

}  // namespace ZarvoGames::Tutorial
