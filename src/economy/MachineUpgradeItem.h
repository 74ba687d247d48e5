// One row of the machine upgrade market: an upgrade's icon, title, level and price, its state
// (shown through the row animator's integer "State") and the hold-to-repeat upgrade button.
// The market carries out the upgrade the row asks for.
//
// Every money change refreshes every row while the tab is on screen, so a refresh formats into
// the row's own buffers and touches a label only when its text changed.
#pragma once
#include <string>

#include "economy/MachineUpgradeState.h"
#include "economy/MarketItem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class IdleMachineDetails;

namespace ZarvoGames {
class ButtonHoldController;
}

namespace ZarvoGames::Economy {

class MachineUpgradeItem : public MarketItem {
 public:
  static constexpr float kFlipTime = 0.25f;    // one half of a flip
  static constexpr float kEdgeOnScale = 1.1f;  // the row's scale while turned edge-on
  static constexpr float kEdgeOnAngle = 90;    // degrees about the vertical axis
  static constexpr int kTutorialTapCount = 4;  // the operator step's count when its row is tapped
  static constexpr const char* StateParameter = "State";
  static constexpr const char* HireManagerText = "Hire Manager";

  engine::Ref<engine::Image> productImage;
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> headerText;
  engine::Ref<ButtonHoldController> buttonHold;  // beside the row's button
  engine::Ref<engine::Button> upgradeButton;     // the hold controller's button when not set

  // Raised by every tap, repeats included: the store-rating prompt may ask now.
  engine::Event<> OnRatingCheckRequested;

  IdleMachineDetails* details = nullptr;
  MachineUpgradeState state = MachineUpgradeState::NotEnoughCurrency;

  IdleMachineDetails* Details() const { return details; }
  engine::Button* UpgradeButton();
  bool IsLocked() const { return isLocked; }
  int CurrentBlocker() const { return currentBlocker; }
  int CurrentLimit() const { return currentLimit; }
  bool IsFlipping() const { return flipping; }

  // The machine speed upgrades of the first three floors: at level 0 no operator is hired yet.
  static bool IsOperatorKey(const std::string& saveKey);

  using MarketItem::Init;
  // Binds the row to an upgrade at once, with no block in force.
  void Init(IdleMachineDetails* detailsParam);
  // On screen the row turns edge-on after delay, takes the upgrade and turns back; off screen
  // it takes it at once. Without an upgrade it keeps the one it has.
  void ReInit(float delay, IdleMachineDetails* detailsParam);
  // Leaves the row edge-on with nothing to buy (a floor that lists fewer upgrades).
  void Unbind();

  void UpdateUI() override;
  void UpdateState() override;
  MachineUpgradeState DetermineState();
  void OnHoldTap(bool isFirstTap);
  void SetTextAsFREE() override;

  engine::Button* RowButton() override { return UpgradeButton(); }
  void CleanUp() override;
  // A flip cut short by the tab being hidden ends at once when it is shown again.
  void OnEnable() override;

 private:
  engine::Routine ReInitRoutine(float delay, IdleMachineDetails* next);
  // One half of a flip: scale and angle eased from one pose to the other, unclamped, then
  // set exactly to the end pose.
  engine::Routine Flip(float fromScale, float fromAngle, float toScale, float toAngle, bool easeIn);
  void SetPose(float scale, float angle);
  void StopFlip();
  void ClearBlock();
  void FindBlock();
  // During a refresh the price text is only staged, so a state that replaces it does not make
  // the label change twice.
  void SetPriceText(const char* text);
  void ShowPicture(const std::string& sprite);
  void ApplyInteractable();

  bool isLocked = false;
  int currentBlocker = 0;
  int currentLimit = 0;

  engine::RoutineId flipRoutine = 0;
  bool flipping = false;
  IdleMachineDetails* pending = nullptr;  // the upgrade a running flip binds
  const std::string* shownPicture = nullptr;
  bool refreshing = false;
  const char* stagedPrice = nullptr;
  char priceBuffer[32] = {};
  char levelBuffer[24] = {};
  char requiredBuffer[40] = {};
};

}  // namespace ZarvoGames::Economy
