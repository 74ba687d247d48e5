// The game's configuration, loaded and checked once at start-up from data/, then read by
// the scene builders. A World service.
#pragma once
#include <string>
#include <vector>
#include "economy/MachineUpgradeABSetup.h"
#include "economy/ProductABSetup.h"
#include "game/FactorySetup.h"
#include "game/sound/AmbienceSetup.h"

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
        crushEffectsPerKey = 2;
  } pools;
  bool loaded = false;
};

}  // namespace pressmora
