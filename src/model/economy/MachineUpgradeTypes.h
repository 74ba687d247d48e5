// What a machine upgrade changes on its floor.
#pragma once

enum class MachineUpgradeTypes {
  MachineSize = 0,
  MachineSpeed = 1,  // the operator
  LineSpeed = 2,
  Production = 3,
  SpeedUpDuration = 4,
  BonusFrequency = 5,
  LevelUp = 6,
  SoftMachineSpeed = 7,
};
