/*
 * Rows are built once in Start from the target floor's products, then reused: a floor change hands
 * them new product pointers and adds rows when the new floor has more. The pointers lead into the
 * market's own lists, so a level raised here is raised in the model. UpdateUI has two modes chosen
 * by onScreen: it redraws the rows while the tab shows, and otherwise only decides the icon. Row
 * requests come back through OnUpgrade and OnPurchase, where ownership, floor and money are
 * checked again before anything is paid.
 */
#include "views/economy/MarketHandler.h"

#include <algorithm>

#include "views/economy/FloorMarketHandler.h"
#include "model/economy/MarketManager.h"
#include "views/economy/ProductItem.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "simulation/EventManager.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "views/NotificationIcon.h"

namespace ZarvoGames::Economy {

void MarketHandler::Awake() {
  productButtons.reserve(16);
  productsScratch.reserve(16);
}

// onScreen is set first so that UpdateUI takes the branch that hides the icon and redraws the
// rows. The floor change is instant, so the tab opens on the current floor without flips. Before
// Start has built the rows both calls return at once.
void MarketHandler::OnEnable() {
  onScreen = true;
  OnFloorChange(true);
  UpdateUI();
  if (UserDataManager* user = UserDataManager::Instance())
    currencyListener = user->OnCurrencyUpdate.Add([this](double total) { OnCurrencyUpdate(total); }, GetLife());
}

// onScreen is cleared before UpdateUI so that this call already decides the icon. Once the money
// listener is gone, the icon follows the market's update event and floor changes.
void MarketHandler::OnDisable() {
  onScreen = false;
  UpdateUI();
  if (UserDataManager* user = UserDataManager::Instance()) user->OnCurrencyUpdate.Remove(currencyListener);
  currencyListener = 0;
}

void MarketHandler::Start() { BuildRows(); }

void MarketHandler::BuildRows() {
  if (FloorMarketHandler* container = Container())
    Listen(container->OnFloorChange, [this] {
      OnFloorChange(false);
      // Needed on its own, because OnFloorChange returns early on a locked floor.
      UpdateUI();
    });
  productButtons.clear();
  // Has to run before the products are collected, since the rows keep pointers to them.
  if (MarketManager* market = MarketManager::Instance()) market->InitializeItems();
  TargetProducts(productsScratch);
  for (IdleProductDetails* product : productsScratch)
    if (ProductItem* row = AddButton(product)) row->Init(product);
  // Until this is set, floor changes and refreshes are ignored; setting it last keeps them off a
  // half-built list.
  rowsBuilt = true;
  UpdateUI();
}

// Binds no product: the caller follows with Init or Appear. The index is the list size before the
// push, so the first row gets 0. Without a row the list stays as it was and null is returned.
ProductItem* MarketHandler::AddButton(IdleProductDetails* /*productDetails*/) {
  ProductItem* row = MarketItem::TakeRow<ProductItem>(productItemTemplate, contentTransform.Get(), "MarketHandler");
  if (!row) return nullptr;
  row->OnUpgrade.Add([this](MarketItem* sender) { ProductOnUpgrade(sender); }, GetLife());
  row->OnPurchase.Add([this](MarketItem* sender) { ProductOnPurchase(sender); }, GetLife());
  row->SetIndex(static_cast<int>(productButtons.size()));
  productButtons.push_back(row);
  return row;
}

// Only forgets the row; the object itself is neither destroyed nor returned to the pool.
void MarketHandler::RemoveButton(ProductItem* item) {
  std::erase_if(productButtons, [item](const engine::Ref<ProductItem>& r) { return r.Get() == item; });
}

// Walks the longer of the two lists. Going from 3 products to 5, rows 0 to 2 are rebound and rows
// 3 and 4 are added with delays of 0.3 and 0.4 s; going back to 3, rows 3 and 4 receive null. A
// locked floor changes nothing, so the rows keep the earlier floor's products.
void MarketHandler::OnFloorChange(bool isInstant) {
  if (!rowsBuilt || ActiveFloorLocked()) return;
  FloorMarketHandler* container = Container();
  const bool instant = isInstant || !onScreen || (container && !container->IsPanelUp);
  TargetProducts(productsScratch);
  const size_t products = productsScratch.size();
  const size_t count = std::max(products, productButtons.size());
  for (size_t i = 0; i < count; ++i) {
    const float delay = kStagger * static_cast<float>(i);
    IdleProductDetails* next = i < products ? productsScratch[i] : nullptr;
    ProductItem* row = i < productButtons.size() ? productButtons[i].Get() : nullptr;
    // An active row turns away from its old product first; an inactive one has nothing to turn
    // away and only appears.
    if (row && row->IsActive()) {
      row->ReInit(delay, instant, next);
      continue;
    }
    if (!row) row = AddButton(next);
    if (row) row->Appear(delay, instant, next);
  }
}

// Rows turned edge-on still hold the product of an earlier floor: they are neither refreshed
// nor asked for the icon.
void MarketHandler::UpdateUI() {
  if (!rowsBuilt) return;
  NotificationIcon* icon = notificationIcon.Get();
  if (onScreen) {
    if (icon) icon->Deactivate();
    for (const engine::Ref<ProductItem>& ref : productButtons)
      if (ProductItem* row = ref.Get(); row && row->IsActive()) row->UpdateUI();
    return;
  }
  // One row that can be bought is enough for the icon, so the search stops at the first.
  bool canBuy = false;
  for (const engine::Ref<ProductItem>& ref : productButtons) {
    ProductItem* row = ref.Get();
    if (!row || !row->IsActive()) continue;
    if (!row->details) {
      engine::Log::Error("MarketHandler: row %d shows no product", row->GetIndex());
      continue;
    }
    const ProductMarketState s = row->DetermineState();
    if (s == ProductMarketState::Available || s == ProductMarketState::Unlocked) {
      canBuy = true;
      break;
    }
  }
  if (!icon) return;
  icon->SetShown(canBuy);
}

// The haptic comes before the checks, so a refused tap is felt too. A price equal to the balance
// is accepted.
void MarketHandler::ProductOnUpgrade(MarketItem* sender) {
  Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::Selection);
  auto* row = dynamic_cast<ProductItem*>(sender);
  UserDataManager* user = UserDataManager::Instance();
  if (!row || !row->details || !user) return;
  IdleProductDetails* item = row->details;
  // Only an owned product below its last level has an upgrade.
  if (item->GetCurrentLevel() < 0 || item->IsCompleted() || !OnShownOpenFloor(item)) return;
  // Read before the level moves, so the amount checked is the amount paid.
  const double price = item->GetCurrentPrice();
  if (price > user->GetCurrency()) return;
  item->IncreaseLevel(1);
  user->AddCurrency(-price, CurrencySetType::Animated);
}

// Level -1 marks a product not yet owned, and ResetLevel makes it owned at level 0. That happens
// before the product goes to the factory and before the active products are counted for the event.
void MarketHandler::ProductOnPurchase(MarketItem* sender) {
  Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::Selection);
  auto* row = dynamic_cast<ProductItem*>(sender);
  UserDataManager* user = UserDataManager::Instance();
  if (!row || !row->details || !user) return;
  IdleProductDetails* item = row->details;
  // Buying an owned product again would reset its level to 0; one of another floor would
  // spawn on the wrong line.
  if (item->GetCurrentLevel() != -1 || !OnShownOpenFloor(item)) return;
  const double price = item->GetCurrentPrice();
  if (price > user->GetCurrency()) return;
  item->ResetLevel();
  user->AddCurrency(-price, CurrencySetType::Animated);
  if (FactoryManager* floors = FactoryManager::Instance();
      floors && floors->TargetFloor() >= 0 && floors->TargetFloor() < floors->NumberOfFloors())
    if (Factory* floor = floors->ActiveFactory()) floor->InsertNewProduct(item);
  MarketManager* market = MarketManager::Instance();
  EventManager* events = EventManager::Instance();
  if (market && events)
    events->ReportEvent("ActiveProducts", static_cast<int>(market->GetAllActiveProducts().size()));
}

// Without a FactoryManager floor 0 is used; a target outside the market's list gives null. The
// result is the market's own vector, not a copy.
std::vector<IdleProductDetails>* MarketHandler::TargetFloorProducts() {
  MarketManager* market = MarketManager::Instance();
  if (!market) return nullptr;
  FactoryManager* floors = FactoryManager::Instance();
  const int target = floors ? floors->TargetFloor() : 0;
  auto& list = market->FinalProductList();
  if (target < 0 || target >= static_cast<int>(list.size())) return nullptr;
  return &list[target].ProductsForFactory;
}

void MarketHandler::TargetProducts(std::vector<IdleProductDetails*>& out) const {
  out.clear();
  if (std::vector<IdleProductDetails>* products = TargetFloorProducts())
    for (IdleProductDetails& item : *products) out.push_back(&item);
}

// A target outside the range of floors counts as not locked, and the range is checked before
// ActiveFactory is asked.
bool MarketHandler::ActiveFloorLocked() const {
  FactoryManager* floors = FactoryManager::Instance();
  if (!floors || floors->TargetFloor() < 0 || floors->TargetFloor() >= floors->NumberOfFloors()) return false;
  Factory* floor = floors->ActiveFactory();
  return floor && !floor->IsFactoryUnlocked();
}

// Compares addresses, not contents, which works because rows point into this same vector.
bool MarketHandler::OnShownOpenFloor(const IdleProductDetails* item) const {
  std::vector<IdleProductDetails>* products = TargetFloorProducts();
  if (!products || ActiveFloorLocked()) return false;
  return std::any_of(products->begin(), products->end(), [item](const IdleProductDetails& p) { return &p == item; });
}

FloorMarketHandler* MarketHandler::Container() { return floorMarket.Get(); }

// Does not depend on the tab being shown, so the icon can change while the tab is hidden.
void MarketHandler::Follow(MarketManager& market) {
  Listen(market.OnMarketUIUpdate, [this] { UpdateUI(); });
}

}  // namespace ZarvoGames::Economy
