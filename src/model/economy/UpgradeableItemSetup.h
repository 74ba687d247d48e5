// The configuration of an upgradeable item: where its level is stored and its price and
// power curves. Shared by reference between the item and the configuration that owns it.
#pragma once
#include <string>
#include <vector>

#include "model/economy/BlockUpgradeDetails.h"

namespace ZarvoGames::Economy {

class UpgradeableItemSetup {
 public:
  virtual ~UpgradeableItemSetup() = default;

  int DefaultLevel = -1;  // level when nothing is stored; -1 = not owned
  std::string SaveKey;
  int MaxLevel = 10;  // complete at MaxLevel - 1
  double PriceBaseValue = 100;
  double PriceMultiplier = 1.1;
  double PowerBaseValue = 100;
  double PowerIncreaseValue = 100;
  bool IsPowerExponential = false;
  bool IsPriceExponential = true;
  // Ascending thresholds on the shown level; each one reached doubles the linear power.
  std::vector<int> PowerMultiplierLevels;
  std::vector<Economy::BlockUpgradeDetails> BlockUpgradeDetails;
  std::string TextFormat = "{0}";
};

}  // namespace ZarvoGames::Economy
