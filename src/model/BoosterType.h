// The kinds of boost; the economy reads the running one too.
#pragma once
#include <cstdint>

namespace ZarvoGames::Bonus {

enum class BoosterType : int32_t {
  ZarvoFlood = 0,     // every floor spawns its special product
  ManagerFrenzy = 1,  // every machine runs by itself at full upgrade power
};

}  // namespace ZarvoGames::Bonus
