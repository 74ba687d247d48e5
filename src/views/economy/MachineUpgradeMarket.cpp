/*
 * Fills the machine tab with one row per upgrade of the target floor, rebinds the rows when the
 * floor changes and carries out the purchases they ask for. BuildRows runs once, from Start or
 * from an earlier OnDisable, and the other refreshes do nothing until it has set rowsBuilt.
 * UpdateUI has two modes: on screen it refreshes the rows, off screen it only decides whether the
 * notification icon shows. TargetUpgrade is the one lookup behind building, rebinding and checking
 * a purchase.
 */
#include "views/economy/MachineUpgradeMarket.h"

#include "views/economy/FloorMarketHandler.h"
#include "views/economy/MachineUpgradeItem.h"
#include "model/economy/MarketManager.h"
#include "views/economy/TabsHandler.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameManager.h"
#include "views/NotificationIcon.h"

namespace ZarvoGames::Economy {

// Up to eight rows are added without the list reallocating.
void MachineUpgradeMarket::Awake() { machineUpgradeButtons.reserve(8); }

void MachineUpgradeMarket::OnEnable() {
  onScreen = true;
  UpdateUI();
}

// The tabs handler may hide this tab before it has started; its rows and icon must not wait
// for the player to open it.
void MachineUpgradeMarket::OnDisable() {
  // Cleared before UpdateUI, which then takes the icon branch instead of refreshing hidden rows.
  onScreen = false;
  // While the object is being destroyed, no new rows are taken.
  if (!rowsBuilt && !IsDestroying() && !gameObject()->IsDestroying()) BuildRows();
  UpdateUI();
}

void MachineUpgradeMarket::Start() {
  // OnDisable may have built the rows already; returning here also keeps a tab the player has just
  // opened from being hidden.
  if (rowsBuilt) return;
  BuildRows();
  // The tab starts hidden; hiding it refreshes its icon.
  gameObject()->SetActive(false);
}

void MachineUpgradeMarket::BuildRows() {
  if (FloorMarketHandler* container = Container()) Listen(container->OnFloorChange, [this] { OnFloorChange(); });
  MarketManager* market = MarketManager::Instance();
  // Must precede the loop, which reads the market's upgrade list through TargetUpgrade.
  if (market) market->InitializeItems();
  machineUpgradeButtons.clear();
  // Ends at the first index the floor does not list: six upgrades give rows 0 to 5. The row count
  // stays fixed afterwards, so later floors are fitted to these rows.
  for (size_t i = 0; IdleMachineDetails* upgrade = TargetUpgrade(i); ++i) {
    upgrade->SetIndex(static_cast<int>(i));
    MachineUpgradeItem* row = AddRow();
    if (!row) break;
    row->SetIndex(static_cast<int>(i));
    row->Init(upgrade);
    machineUpgradeButtons.push_back(row);
  }
  rowsBuilt = true;
  HandRowsToTabs();
  if (UserDataManager* user = UserDataManager::Instance())
    Listen(user->OnCurrencyUpdate, [this](double total) { OnCurrencyUpdate(total); });
}

MachineUpgradeItem* MachineUpgradeMarket::AddRow() {
  MachineUpgradeItem* row =
      MarketItem::TakeRow<MachineUpgradeItem>(marketItemTemplate, contentTransform.Get(), "MachineUpgradeMarket");
  if (!row) return nullptr;
  row->OnUpgrade.Add([this](MarketItem* sender) { ProductOnUpgrade(sender); }, GetLife());
  row->OnRatingCheckRequested.Add([this] { OnRatingCheckRequested.Raise(); }, GetLife());
  return row;
}

// The tutorial's operator step unlocks the first row by hand.
void MachineUpgradeMarket::HandRowsToTabs() {
  if (!tabsHandler) tabsHandler = world().FindObjectOfType<TabsHandler>(true);
  TabsHandler* tabs = tabsHandler.Get();
  if (!tabs) return;
  // Cleared first, so the tabs handler holds exactly this market's rows.
  tabs->machineMarket.clear();
  for (const engine::Ref<MachineUpgradeItem>& row : machineUpgradeButtons) tabs->machineMarket.push_back(row);
}

void MachineUpgradeMarket::OnFloorChange() {
  if (!rowsBuilt) return;
  bool missing = false;
  for (size_t i = 0; i < machineUpgradeButtons.size(); ++i) {
    MachineUpgradeItem* row = machineUpgradeButtons[i].Get();
    if (!row) continue;
    IdleMachineDetails* next = TargetUpgrade(i);
    if (!next) {
      // Left bound, the row would sell another floor's upgrade.
      missing = true;
      row->Unbind();
      continue;
    }
    next->SetIndex(static_cast<int>(i));
    // Row 0 turns at once and each later row waits one kStagger more than the row before it.
    row->ReInit(kStagger * static_cast<float>(i), next);
  }
  if (missing) {
    FactoryManager* floors = FactoryManager::Instance();
    engine::Log::Error("MachineUpgradeMarket: floor %d lists fewer machine upgrades than the tab's %d rows",
                       floors ? floors->TargetFloor() : 0, static_cast<int>(machineUpgradeButtons.size()));
  }
  // Off screen, ReInit has already bound the new floor's upgrades, so the icon is judged by them.
  UpdateUI();
}

void MachineUpgradeMarket::UpdateUI() {
  if (!rowsBuilt) return;
  NotificationIcon* icon = notificationIcon.Get();
  if (onScreen) {
    if (icon) icon->Deactivate();
    // While the tabs handler holds the rows, they are left as they are; the icon has already been
    // put away.
    if (TabsHandler* tabs = tabsHandler.Get(); tabs && tabs->HoldsMachineRows()) return;
    for (const engine::Ref<MachineUpgradeItem>& ref : machineUpgradeButtons)
      if (MachineUpgradeItem* row = ref.Get()) row->UpdateUI();
    return;
  }
  bool canBuy = false;
  for (const engine::Ref<MachineUpgradeItem>& ref : machineUpgradeButtons) {
    MachineUpgradeItem* row = ref.Get();
    // One affordable upgrade is enough for the icon, so the search stops there. DetermineState is
    // asked directly because a hidden row's stored state may be out of date.
    if (row && row->details && row->DetermineState() == MachineUpgradeState::Available) {
      canBuy = true;
      break;
    }
  }
  if (!icon) return;
  icon->SetShown(canBuy);
}

// Checks everything again before paying, since the row's state may be older than the player's
// money or the floor on screen. A failed check leaves level and currency untouched.
void MachineUpgradeMarket::ProductOnUpgrade(MarketItem* sender) {
  Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::Selection);
  auto* row = dynamic_cast<MachineUpgradeItem*>(sender);
  UserDataManager* user = UserDataManager::Instance();
  if (!row || !row->details || !user) return;
  IdleMachineDetails* item = row->details;
  // The last level has nothing beyond it; and the upgrade acts on the floor on screen, so it
  // must be that floor's.
  if (item->IsCompleted() || !OnShownOpenFloor(item)) return;
  // Read before IncreaseLevel, because the price belongs to the current level. A balance equal to
  // the price is enough: 100 buys an upgrade costing 100.
  const double price = item->GetCurrentPrice();
  if (price > user->GetCurrency()) return;
  item->IncreaseLevel(1);
  // Paid after the level has risen, so rows refreshed by the currency change already show the new
  // level.
  user->AddCurrency(-price, CurrencySetType::Animated);
  if (GameManager* game = GameManager::Instance()) game->MachineUpgrades(item->Setup->Type);
}

// Returns a pointer into the market manager's own list, which the rows keep; resizing that list
// would leave them dangling. Null means no market, a floor outside the list or an index past its
// upgrades.
IdleMachineDetails* MachineUpgradeMarket::TargetUpgrade(size_t i) const {
  MarketManager* market = MarketManager::Instance();
  if (!market) return nullptr;
  FactoryManager* floors = FactoryManager::Instance();
  // Without a floor manager the first floor's upgrades are used.
  const int target = floors ? floors->TargetFloor() : 0;
  auto& list = market->FinalMachineUpgrades();
  if (target < 0 || target >= static_cast<int>(list.size())) return nullptr;
  auto& upgrades = list[target].Details;
  return i < upgrades.size() ? &upgrades[i] : nullptr;
}

bool MachineUpgradeMarket::OnShownOpenFloor(const IdleMachineDetails* item) const {
  FactoryManager* floors = FactoryManager::Instance();
  // The range is checked before the active floor is asked for. A floor known to be locked refuses
  // the sale; with no floor to ask, only the list below decides.
  if (floors && floors->TargetFloor() >= 0 && floors->TargetFloor() < floors->NumberOfFloors())
    if (Factory* floor = floors->ActiveFactory(); floor && !floor->IsFactoryUnlocked()) return false;
  for (size_t i = 0; const IdleMachineDetails* upgrade = TargetUpgrade(i); ++i)
    if (upgrade == item) return true;
  return false;
}

FloorMarketHandler* MachineUpgradeMarket::Container() { return floorMarket.Get(); }

}  // namespace ZarvoGames::Economy
