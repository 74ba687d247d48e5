// Reads the products file (a ProductABSetup) and the machine-upgrades file (a
// MachineUpgradeABSetup). JSON keys are the records' field names; an item is {"Setup": {...}}.
// Fields with a default in the records may be left out; any other missing field, a wrong
// type, an unknown field, a non-ascending threshold list, a floor whose rows open at falling
// player levels, a blank or duplicate save key, a save key the game keeps for itself
// (CurrencyKey, UserLevel, ...), an unknown enum name, sound or particle effect, or (with a
// sprite library) an unknown sprite stops the load with one message naming the file and the
// field, which is returned for the caller to report. So do values outside their sense: no
// level to own (MaxLevel below 1), a default level outside -1 .. MaxLevel - 1, a price or
// power below 0 or above kMaxValue at any level, and a line, a machine speed or a machine
// size of 0 (nothing would move or crush).
#pragma once
#include <string>
#include <string_view>

#include "model/economy/MachineUpgradeABSetup.h"
#include "model/economy/ProductABSetup.h"

namespace engine {
class SpriteLibrary;
}

namespace ZarvoGames::Economy {

class EconomyConfigLoader {
 public:
  // Sounds and particle effects are checked against these counts.
  static constexpr int kAudioTypeCount = 138;
  static constexpr int kCrushObjectCount = 68;
  // The largest price or power an item may reach: far below where sums of payments, boosts
  // and offline hours could overflow a double (money itself stops at 1e308).
  static constexpr double kMaxValue = 1e300;

  // A key the game stores its own state under: no item's level may take it.
  static bool IsReservedKey(std::string_view key);

  static bool LoadProducts(const std::string& path, ProductABSetup& out, std::string& error,
                           const engine::SpriteLibrary* sprites = nullptr);
  static bool LoadMachineUpgrades(const std::string& path, MachineUpgradeABSetup& out, std::string& error,
                                  const engine::SpriteLibrary* sprites = nullptr);
  // Both files, then what must hold across them: one save key per item overall and one entry
  // per floor in each. Nothing is written to the outputs unless everything loads.
  static bool Load(const std::string& productsPath, const std::string& machinesPath, ProductABSetup& products,
                   MachineUpgradeABSetup& machines, std::string& error,
                   const engine::SpriteLibrary* sprites = nullptr);

  // The same from text; fileName only names the source in messages.
  static bool ParseProducts(std::string_view fileName, std::string_view text, ProductABSetup& out,
                            std::string& error, const engine::SpriteLibrary* sprites = nullptr);
  static bool ParseMachineUpgrades(std::string_view fileName, std::string_view text, MachineUpgradeABSetup& out,
                                   std::string& error, const engine::SpriteLibrary* sprites = nullptr);
};

}  // namespace ZarvoGames::Economy
