// The machine upgrades of one floor; the markets take the first of each type.
#pragma once
#include <vector>

#include "model/economy/IdleMachineDetails.h"

class FactoryMachineUpgrades {
 public:
  std::vector<IdleMachineDetails> Details;
};
