// The machine upgrades of every floor (index = floor number); built once, never resized.
#pragma once
#include <string>
#include <vector>

#include "model/economy/FactoryMachineUpgrades.h"

class MachineUpgradeABSetup {
 public:
  std::string VersionKey;
  std::vector<FactoryMachineUpgrades> MachineUpgradeList;
};
