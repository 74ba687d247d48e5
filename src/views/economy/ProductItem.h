// One row of the product market: a product's picture, power, price and level, its market
// state (shown through the row animator's integer "State"), the hold-to-repeat buy button and
// the evolution bar. The market panel carries out the purchase and upgrade it asks for.
//
// Every money change refreshes every visible row, so a refresh formats into the row's own
// buffers and touches a label only when its text changed.
#pragma once
#include <functional>
#include <string>

#include "views/economy/MarketItem.h"
#include "model/economy/ProductMarketState.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "views/PopupManager.h"

class IdleProductDetails;

namespace ZarvoGames {
class ButtonHoldController;
}

namespace ZarvoGames::Economy {

class ProductProgressionController;

class ProductItem : public MarketItem {
 public:
  static constexpr float kRemoveWait = 0.5f;   // edge-on before a row without a product goes
  static constexpr const char* StateParameter = "State";

  engine::Ref<engine::Image> productImage;
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> valueText;
  engine::Ref<ButtonHoldController> buttonHold;  // beside the row's button
  engine::Ref<ProductProgressionController> progressionController;

  // The evolution popup; empty until that popup exists, and then an evolving upgrade only
  // shows the new tier's picture.
  Popup::PopupTemplate evolvePopup;
  // Hands the popup its pictures (the line sprites before and after) and tier; called right
  // after the popup is shown.
  std::function<void(Popup::PopupBase* popup, const std::string& from, const std::string& to, int tier,
                     int thresholdCount)>
      initEvolvePopup;

  IdleProductDetails* details = nullptr;
  ProductMarketState state = ProductMarketState::Locked;

  // True while the row shows a product; false once it was turned edge-on and left.
  bool IsActive() const { return isActive; }
  // A row takes touches only while it shows its product face on: an edge-on row still holds
  // the product of the floor it showed before, and a turning one may, until its turn ends.
  bool TakesTouches() const { return isActive && !isTurning; }
  bool IsEvolving() const { return isEvolving; }

  using MarketItem::Init;
  // Binds the row to a product at once.
  void Init(IdleProductDetails* detailsParam);
  // A row that shows a product turns edge-on, takes the new one (or goes, for none) and turns
  // back; instant without the flip.
  void ReInit(float delay, bool isInstant, IdleProductDetails* detailsParam);
  // A new or removed row turns in with its product.
  void Appear(float delay, bool isInstant, IdleProductDetails* detailsParam);
  void RemoveSelf();

  void UpdateUI() override;
  void UpdateState() override;
  ProductMarketState DetermineState();
  void DetermineLockState();
  void OnHoldTap(bool isFirstTap);

  engine::Button* RowButton() override;
  void CleanUp() override;
  // Hiding the tab ends a turn's routine half-way: the turn is finished at once.
  void OnEnable() override;

 private:
  engine::Routine ReInitRoutine(float delay, IdleProductDetails* next);
  engine::Routine AppearRoutine(float delay, IdleProductDetails* next);
  void StopFlip();
  void SetTurning(bool turning);
  void ListenLevelUp();
  void ShowTierPicture(int tier);
  void OpenEvolvePopup(int tier);
  void ApplyInteractable();

  bool isActive = false;
  bool isTurning = false;
  IdleProductDetails* turnTarget = nullptr;  // what a running turn binds (none: the row goes)
  bool isListeningLevelUp = false;
  bool isUpgrading = false;
  int previousMultiplierIndex = 0;
  const std::string* previousMarketSprite = nullptr;  // points into the product's setup
  bool isEvolving = false;

  engine::ListenerId levelListener = 0;
  engine::RoutineId flipRoutine = 0;
  const std::string* shownPicture = nullptr;
  char valueBuffer[32] = {};
  char priceBuffer[32] = {};
  char levelBuffer[24] = {};
};

}  // namespace ZarvoGames::Economy
