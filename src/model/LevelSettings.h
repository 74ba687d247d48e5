// The experience curve: the "LevelSettings" record of data/settings.json.
#pragma once
#include <cstdint>

namespace ZarvoGames {

struct LevelSettings {
  int32_t MaximumLevel = 500;  // no cap is applied: the player level has no end
  double LevelExpMultiplier = static_cast<double>(1.2f);  // tuned in single precision
  uint64_t LevelBaseExp = 100;  // experience the first level-up needs
};

}  // namespace ZarvoGames
