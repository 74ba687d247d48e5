/*
 * Binds the items of both setups and answers what is owned, what it earns, what comes next and how
 * fast a floor's machines run. InitializeItems has to run before the other queries, and
 * allProducts keeps pointers into productSetup, so the floor vectors must not be resized or
 * replaced afterwards. A level of -1 marks a product as not owned. Speeds and the production
 * interval go through UpgradePower, which switches to maximum power during the frenzy boost.
 */
#include "model/economy/MarketManager.h"

#include <algorithm>
#include <cmath>

#include "model/economy/UserDataManager.h"
#include "engine/core/Log.h"

namespace ZarvoGames::Economy {

void MarketManager::InitializeItems() {
  // The flag is not cleared here, so later calls leave the bindings and the pointer list alone;
  // both setups must be filled before the first call.
  if (itemsInitialized) return;
  itemsInitialized = true;
  for (FactoryMachineUpgrades& floor : machineSetup.MachineUpgradeList)
    for (IdleMachineDetails& item : floor.Details) item.Init("", 1.0, 1.0);
  allProducts.clear();
  for (FactoryProducts& floor : productSetup.ProductsForFactory)
    for (IdleProductDetails& item : floor.ProductsForFactory) {
      item.Init("", 1.0, 1.0);
      allProducts.push_back(&item);
    }
  // Sorted by the configured base price, not the current one, so the order does not shift as
  // levels rise. Equal prices keep floor and list order.
  std::stable_sort(allProducts.begin(), allProducts.end(), [](IdleProductDetails* a, IdleProductDetails* b) {
    return a->Setup->PriceBaseValue < b->Setup->PriceBaseValue;
  });
}

std::vector<IdleProductDetails*> MarketManager::GetActiveProductsForFloor(int floorNumber) {
  std::vector<IdleProductDetails*> out;
  GetActiveProductsForFloor(floorNumber, out);
  return out;
}

void MarketManager::GetActiveProductsForFloor(int floorNumber, std::vector<IdleProductDetails*>& out) {
  // Cleared before the range check, so an unknown floor yields an empty list rather than the
  // previous floor's products.
  out.clear();
  auto& floors = productSetup.ProductsForFactory;
  if (floorNumber < 0 || floorNumber >= static_cast<int>(floors.size())) return;
  for (IdleProductDetails& item : floors[floorNumber].ProductsForFactory)
    if (item.GetCurrentLevel() != -1) out.push_back(&item);
}

std::vector<IdleProductDetails*> MarketManager::GetAllActiveProducts() {
  std::vector<IdleProductDetails*> out;
  for (FactoryProducts& floor : productSetup.ProductsForFactory)
    for (IdleProductDetails& item : floor.ProductsForFactory)
      if (item.GetCurrentLevel() != -1) out.push_back(&item);
  return out;
}

double MarketManager::GetTotalProductRevenue() {
  double total = 0;
  for (FactoryProducts& floor : productSetup.ProductsForFactory)
    for (IdleProductDetails& item : floor.ProductsForFactory)
      if (item.GetCurrentLevel() != -1) total += item.GetCurrentPower();
  return total;
}

double MarketManager::GetNextProductPrice() {
  if (allProducts.empty()) return 0;
  // The list ascends by base price, so the first unowned item is the cheapest: with bases 10, 50
  // and 200 and only the first owned, the item at 50 is quoted.
  for (IdleProductDetails* item : allProducts)
    if (item->GetCurrentLevel() == -1) return item->GetCurrentPrice();
  return allProducts.back()->GetCurrentPrice();
}

bool MarketManager::CanAffordMachineUpgrade(MachineUpgradeTypes type, int floor) {
  IdleMachineDetails* item = GetMachineUpgradeWithType(type, floor);
  if (!item) {
    engine::Log::Error("floor %d has no machine upgrade of type %d", floor, static_cast<int>(type));
    return false;
  }
  // Tested before the price, so a finished upgrade is refused however much money there is.
  if (item->IsCompleted()) return false;
  UserDataManager* user = UserDataManager::Instance();
  return user && item->GetCurrentPrice() <= user->GetCurrency();
}

void MarketManager::UpdateMarketUI() {
  ++marketUIRefreshes;
  OnMarketUIUpdate.Raise();
}

bool MarketManager::ItemActiveInCurrentFloor(const IdleProductDetails* item, int floor) {
  MarketManager* market = Instance();
  if (!market) return false;
  auto& list = market->productSetup.ProductsForFactory;
  if (!item || floor < 0 || floor >= static_cast<int>(list.size())) return false;
  // Matched by address, so a copy of an item is never found; the pointer must come from
  // productSetup itself.
  for (IdleProductDetails& owned : list[floor].ProductsForFactory)
    if (&owned == item) return owned.GetCurrentLevel() != -1;
  return false;
}

IdleMachineDetails* MarketManager::GetMachineUpgradeWithType(MachineUpgradeTypes type, int floorNumber) {
  auto& floors = machineSetup.MachineUpgradeList;
  if (floorNumber < 0 || floorNumber >= static_cast<int>(floors.size())) return nullptr;
  for (IdleMachineDetails& item : floors[floorNumber].Details)
    if (item.Setup && item.Setup->Type == type) return &item;
  return nullptr;
}

void MarketManager::FollowBoosts(const engine::Object* owner, const std::optional<Bonus::BoosterType>* slot) {
  boostsOwner = owner;
  boostSlot = slot;
}

bool MarketManager::MachinesAtFullPower() {
  // The owner is tested first because the slot is a raw pointer that is valid only while its owner
  // lives. An empty slot compares unequal to ManagerFrenzy.
  return boostsOwner && boostSlot && *boostSlot == Bonus::BoosterType::ManagerFrenzy;
}

double MarketManager::UpgradePower(MachineUpgradeTypes type, int floorNumber) {
  IdleMachineDetails* item = GetMachineUpgradeWithType(type, floorNumber);
  if (!item) return 0;
  if (MachinesAtFullPower()) return item->GetMaxPower();
  return item->GetCurrentPower();
}

float MarketManager::GetMachineSize(int floorNumber) {
  IdleMachineDetails* item = GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSize, floorNumber);
  // Uses the current power rather than UpgradePower, so the frenzy boost does not change the size.
  // A power of 150 gives 1.5.
  return item ? static_cast<float>(item->GetCurrentPower()) / 100.0f : 0.0f;
}

float MarketManager::GetMachineSpeed(int floorNumber) {
  return static_cast<float>(UpgradePower(MachineUpgradeTypes::MachineSpeed, floorNumber)) / 100.0f;
}

float MarketManager::GetLineSpeed(int floorNumber) {
  return static_cast<float>(UpgradePower(MachineUpgradeTypes::LineSpeed, floorNumber)) / 100.0f;
}

int MarketManager::GetProductionInterval(int floorNumber) {
  const double p = UpgradePower(MachineUpgradeTypes::Production, floorNumber);
  // A floor without a production upgrade (or with power 0) spawns once a second rather than
  // dividing by zero.
  if (p <= 0) return 60;
  // A power of 300 gives 43.33, cut to 43 sixtieths, or about 0.72 seconds between spawns.
  return static_cast<int>(std::floor(13000.0 / p));
}

}  // namespace ZarvoGames::Economy
