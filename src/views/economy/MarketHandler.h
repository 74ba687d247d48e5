// The product tab of the market panel: one row per product of the floor the camera targets,
// rebound with a staggered flip when the floor changes, refreshed on money changes while the
// tab is on screen, and the tab's notification icon while it is not. It also carries out the
// purchases and upgrades its rows ask for.
//
// Rows come from the object pool (class ProductItem, empty key) when the pool has rows of that
// class; otherwise productItemTemplate is instantiated. Rows are never destroyed or returned
// while the game runs: a floor with fewer products leaves the extra rows edge-on.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

class IdleProductDetails;

namespace ZarvoGames {
class NotificationIcon;
}

namespace ZarvoGames::Economy {

class FloorMarketHandler;
class MarketManager;
class MarketItem;
class ProductItem;

class MarketHandler : public ZGBehaviour {
 public:
  static constexpr float kStagger = 0.1f;  // seconds between the flips of neighbouring rows

  engine::Ref<engine::Transform> contentTransform;  // parent of the rows
  engine::Template productItemTemplate;             // a row with a ProductItem at its root
  std::vector<engine::Ref<ProductItem>> productButtons;
  engine::Ref<NotificationIcon> notificationIcon;
  engine::Ref<FloorMarketHandler> floorMarket;  // the panel container

  // Refreshes on every UpdateMarketUI of the market; the scene builder wires it.
  void Follow(MarketManager& market);

  ProductItem* AddButton(IdleProductDetails* productDetails);
  void RemoveButton(ProductItem* item);
  // The container's event: animated where the panel is up and this tab on screen.
  void OnFloorChange() { OnFloorChange(false); }
  void OnFloorChange(bool isInstant);
  void UpdateUI();
  void OnCurrencyUpdate(double) { UpdateUI(); }
  void ProductOnUpgrade(MarketItem* sender);
  void ProductOnPurchase(MarketItem* sender);

  bool IsOnScreen() const { return onScreen; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // The target floor's products in market order; empty for an unknown floor.
  // The products of the floor the camera targets, or none.
  static std::vector<IdleProductDetails>* TargetFloorProducts();
  void TargetProducts(std::vector<IdleProductDetails*>& out) const;
  bool ActiveFloorLocked() const;
  // Whether the product belongs to the floor the camera shows, and that floor is open: only
  // then does a request for it come from a card the player sees.
  bool OnShownOpenFloor(const IdleProductDetails* item) const;
  FloorMarketHandler* Container();
  void BuildRows();

  bool rowsBuilt = false;
  bool onScreen = false;
  engine::ListenerId currencyListener = 0;
  std::vector<IdleProductDetails*> productsScratch;
};

}  // namespace ZarvoGames::Economy
