// The configuration of a machine upgrade: its curves plus its market icon, title and type.
#pragma once
#include <string>

#include "model/economy/MachineUpgradeTypes.h"
#include "model/economy/UpgradeableItemSetup.h"

class MachineUpgradeSetup : public ZarvoGames::Economy::UpgradeableItemSetup {
 public:
  std::string Image;  // sprite name
  std::string Header;
  MachineUpgradeTypes Type = MachineUpgradeTypes::MachineSize;
};
