// One floor's unlock requirements.
#pragma once
#include <cstdint>

namespace ZarvoGames {

struct FactorySettings {
  int32_t RequiredLevel = 0;  // player level from which the floor can be unlocked
  double UnlockPrice = 0;
};

}  // namespace ZarvoGames
