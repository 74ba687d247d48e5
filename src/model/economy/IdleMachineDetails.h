// A machine upgrade of a floor as an upgradeable item.
#pragma once
#include "model/economy/MachineUpgradeSetup.h"
#include "model/economy/UpgradeableItem.h"

class IdleMachineDetails : public ZarvoGames::Economy::UpgradeableItem<MachineUpgradeSetup> {
 public:
  using UpgradeableItem::UpgradeableItem;
};
