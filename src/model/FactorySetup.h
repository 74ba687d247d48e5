// The floors' unlock configuration: one row per floor, index = floor number.
#pragma once
#include <string>
#include <vector>

#include "model/FactorySettings.h"

namespace ZarvoGames {

struct FactorySetup {
  std::string VersionKey;
  std::vector<FactorySettings> Factories;
};

}  // namespace ZarvoGames
