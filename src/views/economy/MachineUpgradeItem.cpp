/*
 * Shows one upgrade in a row and decides whether it can be bought. Init binds an upgrade at once,
 * while ReInit binds it in the middle of a flip, when the row is edge-on. DetermineState weighs
 * level, money and level block, and ApplyInteractable lets the button work only for a bound, still
 * row in the Available state. A tap raises OnUpgrade and leaves the price and the level to the
 * listener.
 */
#include "views/economy/MachineUpgradeItem.h"

#include <cstdio>

#include "common/ZarvoExtensionMethods.h"
#include "model/economy/IdleMachineDetails.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "simulation/input/ButtonHoldController.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames::Economy {

namespace {

}  // namespace

// The match is exact, so a setup saved under another key shows its plain header even at level 0.
bool MachineUpgradeItem::IsOperatorKey(const std::string& saveKey) {
  return saveKey == "PressSpeedUpgradeFactory1Key" || saveKey == "PressSpeedUpgradeFactory2Key" ||
         saveKey == "PressSpeedUpgradeFactory3Key";
}

// Looked up on first need and then kept in upgradeButton, so a button set by the scene takes
// precedence.
engine::Button* MachineUpgradeItem::UpgradeButton() {
  if (!upgradeButton)
    if (ButtonHoldController* hold = buttonHold.Get()) upgradeButton = hold->Button();
  return upgradeButton.Get();
}

void MachineUpgradeItem::Init(IdleMachineDetails* detailsParam) {
  details = detailsParam;
  // A block left from the previous upgrade would keep isLocked set, and DetermineState would then
  // not search the new upgrade's blocks.
  ClearBlock();
  if (!details || !details->Setup) {
    engine::Log::Error("MachineUpgradeItem: bound to no upgrade");
    details = nullptr;
    return;
  }
  UpdateUI();
  if (ButtonHoldController* hold = buttonHold.Get()) {
    // Init runs again at every rebinding; without the removal, one tap would ask for as many
    // upgrades as there had been bindings.
    hold->OnHoldTap.RemoveAll();
    hold->OnHoldTap.Add([this](bool isFirstTap) { OnHoldTap(isFirstTap); }, GetLife());
  }
}

void MachineUpgradeItem::ReInit(float delay, IdleMachineDetails* detailsParam) {
  if (!detailsParam && !details) return;  // an unbound row stays edge-on
  // Drops a flip still running together with its pending upgrade, so the latest request wins.
  StopFlip();
  if (gameObject()->IsActiveInHierarchy()) {
    SetFlipping(true);
    pending = detailsParam;
    flipRoutine = StartRoutine(ReInitRoutine(delay, detailsParam));
    return;
  }
  SetPose(1, 0);
  if (detailsParam) Init(detailsParam);
}

void MachineUpgradeItem::Unbind() {
  StopFlip();
  details = nullptr;
  ClearBlock();
  // The state and the cleared details must both be in place before ApplyInteractable reads them.
  state = MachineUpgradeState::NotEnoughCurrency;
  ApplyInteractable();
  SetPose(kEdgeOnScale, kEdgeOnAngle);
}

engine::Routine MachineUpgradeItem::ReInitRoutine(float delay, IdleMachineDetails* next) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  if (details) {
    co_await Flip(1, 0, kEdgeOnScale, kEdgeOnAngle, true);
  } else {
    // Already edge-on: it only waits the turn it would have made.
    SetPose(kEdgeOnScale, kEdgeOnAngle);
    co_await engine::WaitForSeconds(kFlipTime);
  }
  // Bound while the row is edge-on, so the change of picture and text is not seen.
  if (next) Init(next);
  // From here the upgrade is already bound; if the tab is hidden during the second half, OnEnable
  // only has to restore the pose.
  pending = nullptr;
  co_await Flip(kEdgeOnScale, kEdgeOnAngle, 1, 0, false);
  flipRoutine = 0;
  SetFlipping(false);
}

void MachineUpgradeItem::StopFlip() {
  if (flipRoutine) StopRoutine(flipRoutine);
  flipRoutine = 0;
  pending = nullptr;
  SetFlipping(false);
}

void MachineUpgradeItem::OnEnable() {
  // A flip that ran to its end has cleared this flag, so finding it set means the routine was cut
  // off.
  if (!flipping) return;
  // Hiding the tab ended the flip's routine half-way.
  IdleMachineDetails* next = pending;
  flipRoutine = 0;
  pending = nullptr;
  SetPose(1, 0);
  if (next) Init(next);
  SetFlipping(false);
}

void MachineUpgradeItem::CleanUp() {
  StopFlip();
  OnRatingCheckRequested.RemoveAll();
  MarketItem::CleanUp();
}

// The first block on the level the next upgrade would reach.
MachineUpgradeState MachineUpgradeItem::DetermineState() {
  if (!details || !details->Setup) return MachineUpgradeState::NotEnoughCurrency;
  // Once found, a block is kept until ClearBlock, so refreshes do not repeat the search.
  if (!isLocked) FindBlock(details->Setup->BlockUpgradeDetails, details->GetCurrentLevel());
  UserDataManager* user = UserDataManager::Instance();
  if (!user) return MachineUpgradeState::NotEnoughCurrency;
  MachineUpgradeState result;
  // Levels count from 0: with MaxLevel 10, level 8 can still be upgraded and level 9 is complete.
  if (details->GetCurrentLevel() < details->Setup->MaxLevel - 1) {
    result = user->GetCurrency() >= details->GetCurrentPrice() ? MachineUpgradeState::Available
                                                               : MachineUpgradeState::NotEnoughCurrency;
  } else {
    SetPriceText("COMPLETED");
    result = MachineUpgradeState::Completed;
  }
  // A block still in force overrides the result above, whatever the player's money. Once the
  // player's level reaches the limit, the block is cleared and that result stands.
  if (isLocked) {
    if (user->GetCurrentLevel() < currentLimit) {
      ShowRequiredLevel();
      return MachineUpgradeState::UpgradeBlocked;
    }
    ClearBlock();
  }
  return result;
}

void MachineUpgradeItem::UpdateState() {
  state = DetermineState();
  if (engine::Animator* anim = animator()) anim->SetInteger(StateParameter, static_cast<int>(state));
  ApplyInteractable();
}

// Taps reach the row only where an upgrade can follow.
void MachineUpgradeItem::ApplyInteractable() {
  if (engine::Button* button = UpgradeButton())
    button->SetInteractable(TakesTouches() && state == MachineUpgradeState::Available);
}

void MachineUpgradeItem::SetFlipping(bool value) {
  if (flipping == value) return;
  flipping = value;
  ApplyInteractable();
}

void MachineUpgradeItem::SetTextAsFREE() { SetLabel(priceText.Get(), "FREE"); }

void MachineUpgradeItem::UpdateUI() {
  if (!details || !details->Setup) return;
  const MachineUpgradeSetup& setup = *details->Setup;
  const std::string price = ZarvoExtensionMethods::AbbrivateNum(details->GetCurrentPrice());
  std::snprintf(priceBuffer, sizeof priceBuffer, "%s", price.c_str());
  ShowPicture(setup.Image);
  const int level = details->GetCurrentLevel();
  // The stored level starts at 0, so a new upgrade reads "L 1".
  std::snprintf(levelBuffer, sizeof levelBuffer, "L %d", level + 1);
  SetLabel(levelText.Get(), levelBuffer);
  SetLabel(headerText.Get(), IsOperatorKey(setup.SaveKey) && level == 0 ? HireManagerText : setup.Header.c_str());

  // UpdateState runs between the two price calls because DetermineState may write the price text
  // itself, as with "COMPLETED".
  BeginPriceRefresh(priceBuffer);
  UpdateState();
  EndPriceRefresh();
}

void MachineUpgradeItem::ShowPicture(const std::string& sprite) {
  // Compares the address of the setup's string, not its text, which spares a sprite lookup on
  // every refresh of the same upgrade.
  if (&sprite == shownPicture) return;
  shownPicture = &sprite;
  engine::Image* image = productImage.Get();
  if (!image) return;
  image->SetSprite(sprite.empty() ? nullptr : world().Service<engine::SpriteLibrary>().Get(sprite));
}

void MachineUpgradeItem::OnHoldTap(bool /*isFirstTap*/) {
  using Tutorial::TutorialManager;
  using Tutorial::TutorialStep;
  // A hold that began before the row turned away must not go on upgrading through it.
  if (!TakesTouches()) return;
  // Counts only at exactly kTutorialTapCount, so the repeats of a held button do not push the step
  // further.
  if (TutorialManager::IsTutorialInProgress() && TutorialManager::CurrentTutorialStep() == TutorialStep::HireOperator)
    if (TutorialManager* tutorial = TutorialManager::Instance();
        tutorial && tutorial->TutorialStepCount() == kTutorialTapCount)
      TutorialManager::IncrementTutorialStepCount(TutorialStep::HireOperator);
  FlashBackground();
  SoundManager::PlaySound(AudioTypes::MachineUpgrade, 1.0f);
  OnRatingCheckRequested.Raise();
  OnUpgrade.Raise(this);
}

}  // namespace ZarvoGames::Economy
