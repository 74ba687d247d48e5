// The products and machine-upgrade files over any text (the first byte picks the file): a
// load either fills the records or fails with one message naming the file, leaving the output
// as it was.
#include "FuzzTarget.h"
#include "model/economy/EconomyConfigLoader.h"

using ZarvoGames::Economy::EconomyConfigLoader;

FUZZ_TARGET(economy_data) {
  fuzz::Input in(data, size);
  const bool machines = in.Byte() & 1;
  const std::string_view text = in.Rest();
  std::string error;
  if (machines) {
    ::MachineUpgradeABSetup out;
    if (!EconomyConfigLoader::ParseMachineUpgrades("machine_upgrades.json", text, out, error))
      FUZZ_CHECK(error.starts_with("machine_upgrades.json"));
  } else {
    ::ProductABSetup out;
    if (!EconomyConfigLoader::ParseProducts("products.json", text, out, error))
      FUZZ_CHECK(error.starts_with("products.json"));
  }
  return 0;
}
