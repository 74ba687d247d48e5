// One row of the machine upgrade market: an upgrade's icon, title, level and price, its state
// (shown through the row animator's integer "State") and the hold-to-repeat upgrade button.
// The market carries out the upgrade the row asks for.
//
// Every money change refreshes every row while the tab is on screen, so a refresh formats into
// the row's own buffers and touches a label only when its text changed.
#pragma once
#include <string>

#include "model/economy/MachineUpgradeState.h"
#include "model/TutorialStep.h"
#include "views/economy/MarketItem.h"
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
  static constexpr int kTutorialTapCount = Tutorial::kHireOperatorCrushes;  // the step's count when its row is tapped
  static constexpr const char* StateParameter = "State";
  static constexpr const char* HireManagerText = "Hire Manager";

  engine::Ref<engine::Image> productImage;
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::Label> headerText;
  engine::Ref<ButtonHoldController> buttonHold;  // beside the row's button
  engine::Ref<engine::Button> upgradeButton;     // the hold controller's button when not set

  // Raised by every tap, repeats included: the store-rating prompt may ask now.
  engine::Event<> OnRatingCheckRequested;

  IdleMachineDetails* details = nullptr;
  MachineUpgradeState state = MachineUpgradeState::NotEnoughCurrency;

  IdleMachineDetails* Details() const { return details; }
  const IdleMachineDetails* SoldMachineUpgrade() const override { return details; }
  engine::Button* UpgradeButton();
  bool IsFlipping() const { return flipping; }
  // A row turning between floors still holds the floor it leaves: it takes no touches then.
  bool TakesTouches() const { return details && !flipping; }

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
  void StopFlip();
  void ShowPicture(const std::string& sprite);
  void ApplyInteractable();
  void SetFlipping(bool value);

  engine::RoutineId flipRoutine = 0;
  bool flipping = false;
  IdleMachineDetails* pending = nullptr;  // the upgrade a running flip binds
  const std::string* shownPicture = nullptr;
  char priceBuffer[32] = {};
  char levelBuffer[24] = {};
};

}  // namespace ZarvoGames::Economy
