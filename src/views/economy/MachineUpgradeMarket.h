// The operators tab of the market panel: one row per machine upgrade of the floor the camera
// targets, rebound with a staggered flip when the floor changes, refreshed on every money
// change while the tab is on screen, and the tab's notification icon while it is not. It also
// carries out the upgrades its rows ask for.
//
// Rows come from the object pool (class MachineUpgradeItem, empty key) when the pool has rows
// of that class; otherwise marketItemTemplate is instantiated. The rows are made when the scene
// starts and their number is fixed from then on: every floor lists the same upgrades in the
// same order of types. The tab's object must be active when the scene starts: it builds its
// rows then and hides itself (or, when the tabs handler hides it first, builds them then), so
// the hidden tab follows the money from the start.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

class IdleMachineDetails;

namespace ZarvoGames {
class NotificationIcon;
}

namespace ZarvoGames::Economy {

class FloorMarketHandler;
class MachineUpgradeItem;
class MarketItem;
class TabsHandler;

class MachineUpgradeMarket : public ZGBehaviour {
 public:
  static constexpr float kStagger = 0.1f;  // seconds between the flips of neighbouring rows

  engine::Ref<engine::Transform> contentTransform;  // parent of the rows
  engine::Template marketItemTemplate;              // a row with a MachineUpgradeItem at its root
  std::vector<engine::Ref<MachineUpgradeItem>> machineUpgradeButtons;
  engine::Ref<NotificationIcon> notificationIcon;
  // The panel container; the factory manager's when not set.
  engine::Ref<FloorMarketHandler> floorMarket;
  // Gets the rows for the tutorial's operator step; found in the scene when not set.
  engine::Ref<TabsHandler> tabsHandler;

  // Every tap on a row, repeats included: the store-rating prompt may ask now.
  engine::Event<> OnRatingCheckRequested;

  void UpdateUI();
  void OnFloorChange();
  void OnCurrencyUpdate(double) { UpdateUI(); }
  void ProductOnUpgrade(MarketItem* sender);

  bool IsOnScreen() const { return onScreen; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Upgrade i of the target floor, or null.
  IdleMachineDetails* TargetUpgrade(size_t i) const;
  bool OnShownOpenFloor(const IdleMachineDetails* item) const;
  MachineUpgradeItem* AddRow();
  FloorMarketHandler* Container();
  void BuildRows();
  void HandRowsToTabs();

  bool rowsBuilt = false;
  bool onScreen = false;
};

}  // namespace ZarvoGames::Economy
