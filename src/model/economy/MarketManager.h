// The economy queries: which products a floor owns, the revenue, the next product's price,
// the machine values that a floor's upgrades produce, and the refresh of the market panel.
#pragma once
#include <optional>
#include <vector>

#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "model/BoosterType.h"
#include "model/economy/IdleMachineDetails.h"
#include "model/economy/IdleProductDetails.h"
#include "model/economy/MachineUpgradeABSetup.h"
#include "model/economy/MachineUpgradeTypes.h"
#include "model/economy/ProductABSetup.h"

namespace ZarvoGames::Economy {

class MarketManager : public SceneSingleton<MarketManager> {
 public:
  // Raised by UpdateMarketUI; the market panel's product tab refreshes on it (wired by the
  // scene, the panel being a layer above).
  engine::Event<> OnMarketUIUpdate;
  ProductABSetup productSetup;         // the product variant set in force
  MachineUpgradeABSetup machineSetup;  // the machine upgrade variant set in force

  std::vector<FactoryProducts>& FinalProductList() { return productSetup.ProductsForFactory; }
  std::vector<FactoryMachineUpgrades>& FinalMachineUpgrades() { return machineSetup.MachineUpgradeList; }

  // Every product of every floor, cheapest first (stable); built when the scene starts.
  const std::vector<IdleProductDetails*>& AllProducts() const { return allProducts; }

  // The floor's products whose level is not -1, in list order; empty for an unknown floor.
  std::vector<IdleProductDetails*> GetActiveProductsForFloor(int floorNumber);
  // The same into the caller's buffer (cleared first), for code that runs every crush.
  void GetActiveProductsForFloor(int floorNumber, std::vector<IdleProductDetails*>& out);
  // The owned products of every floor, floor by floor.
  std::vector<IdleProductDetails*> GetAllActiveProducts();
  // Whether the item is owned on the floor the camera targets (currentFloor).
  static bool ItemActiveInCurrentFloor(const IdleProductDetails* item, int currentFloor);
  // The current power of every owned product, summed.
  double GetTotalProductRevenue();
  // The price of the cheapest product not yet owned; with all owned, the upgrade price of the
  // most expensive one; 0 without products.
  double GetNextProductPrice();

  // The first upgrade of the floor with this type; null when there is none.
  IdleMachineDetails* GetMachineUpgradeWithType(MachineUpgradeTypes type, int floorNumber);
  // MachineSize power / 100.
  float GetMachineSize(int floorNumber);
  // MachineSpeed power / 100; the maximum power while the frenzy boost runs.
  float GetMachineSpeed(int floorNumber);
  // LineSpeed power / 100, chosen as the machine speed: world units per second.
  float GetLineSpeed(int floorNumber);
  // floor(13000 / Production power), in sixtieths of a second between spawns.
  int GetProductionInterval(int floorNumber);

  // False without the upgrade or once it is complete; else whether the money covers its price.
  bool CanAffordMachineUpgrade(MachineUpgradeTypes type, int floor);

  // Asks the market panel to refresh.
  void UpdateMarketUI();
  int MarketUIRefreshes() const { return marketUIRefreshes; }

  // The boost slot the machine values follow (the frenzy runs them at full power): the boosts
  // hand in where their slot lives and whose it is. None, or a destroyed owner, reads as no
  // boost.
  static void FollowBoosts(const engine::Object* owner, const std::optional<Bonus::BoosterType>* slot);

  // Binds every item to its stored level and builds AllProducts (once per registration).
  void InitializeItems();

  int ExecutionOrder() const override { return -100; }  // items are bound before the floors start
  void Start() override { InitializeItems(); }

 private:
  // The upgrade's power, its maximum while the frenzy boost runs; 0 without the upgrade.
  double UpgradePower(MachineUpgradeTypes type, int floorNumber);

  static bool MachinesAtFullPower();

  static inline engine::Ref<const engine::Object> boostsOwner;
  static inline const std::optional<Bonus::BoosterType>* boostSlot = nullptr;

  std::vector<IdleProductDetails*> allProducts;
  bool itemsInitialized = false;
  int marketUIRefreshes = 0;
};

}  // namespace ZarvoGames::Economy
