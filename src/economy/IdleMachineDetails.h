// A machine upgrade of a floor as an upgradeable item.
#pragma once
#include "economy/MachineUpgradeSetup.h"
#include "economy/UpgradeableItem.h"

class IdleMachineDetails : public ZarvoGames::Economy::UpgradeableItem<MachineUpgradeSetup> {
 public:
  using UpgradeableItem::UpgradeableItem;
};
