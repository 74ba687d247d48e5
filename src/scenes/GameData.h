// The game's configuration, loaded and checked once at start-up from data/, then read by
// the scene builders. A World service.
#pragma once
#include <string>
#include <vector>
#include "model/economy/MachineUpgradeABSetup.h"
#include "model/economy/ProductABSetup.h"
#include "model/FactorySetup.h"
#include "model/bonus/Booster.h"
#include "simulation/sound/AmbienceSetup.h"

namespace engine {
class World;
}

namespace pressmora {

struct GameData {
  explicit GameData(engine::World&) {}
  ::ProductABSetup products;
  ::MachineUpgradeABSetup machines;
  ::ProductABSetup special;  // one floor, one product: the special product
  ZarvoGames::FactorySetup factorySetup;
  std::vector<std::string> floorMachines;  // per floor: "Press", "Hammer" or "Pipe"
  double defaultCurrency = 0;
  ZarvoGames::AmbienceSetup ambience;  // data/ambience.json
  // Instances each pool row makes at start (data/pools.json).
  struct PoolSizes {
    int productsPerKey = 4, shadows = 16, remains = 10, splashes = 18, sounds = 24, moneyTexts = 12, currencyPieces = 30, stains = 48,
        crushEffectsPerKey = 2, floorIndicators = 4;
  } pools;
  std::vector<ZarvoGames::Bonus::Booster> boosters;  // data/boosters.json
  bool loaded = false;
};

}  // namespace pressmora
