/*
 * Binds a market row to a product and keeps its texts, state, button and picture in step with it.
 * Init finds any level block and then refreshes; UpdateUI formats the texts and has DetermineState
 * choose the market state, which decides whether the button reacts. ReInit and Appear wrap Init in
 * a turn of the row, during which touches are refused. A tap raises a purchase or upgrade event
 * and refreshes again, and that refresh opens the evolution popup if the product reached a new
 * tier.
 */
#include "views/economy/ProductItem.h"

#include <algorithm>
#include <cstdio>

#include "common/ZarvoExtensionMethods.h"
#include "model/economy/IdleProductDetails.h"
#include "views/economy/ProductProgressionController.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "model/EventDelegateManager.h"
#include "simulation/input/ButtonHoldController.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames::Economy {

namespace {

// Counts the tiers that have pictures, which is separate from the number of power thresholds.
// Setup must not be null.
int TierCount(const IdleProductDetails& details) {
  return details.Setup->ObjectDetail ? static_cast<int>(details.Setup->ObjectDetail->SpriteDetails.size()) : 0;
}

// The line sprite of a tier (its first look), or null.
const std::string* FirstSprite(const IdleProductDetails& details, int tier) {
  const int count = TierCount(details);
  if (count == 0) return nullptr;
  // Out-of-range tiers take the nearest one: with 3 tiers, 5 becomes 2 and -1 becomes 0. The
  // returned pointer refers into the setup and lives only as long as it.
  const ProductDetail& d = details.Setup->ObjectDetail->SpriteDetails[std::clamp(tier, 0, count - 1)];
  return d.SpriteDetails.empty() ? nullptr : &d.SpriteDetails.front().Image;
}

}  // namespace

void ProductItem::Init(IdleProductDetails* detailsParam) {
  // Rows are bound many times but must listen once. If the hub does not exist yet, the flag stays
  // false and the next Init tries again.
  if (!isListeningLevelUp) ListenLevelUp();
  isActive = true;
  details = detailsParam;
  if (!details || !details->Setup) {
    engine::Log::Error("ProductItem: bound to no product");
    return;
  }
  ProductProgressionController* progression = progressionController.Get();
  if (progression && details->Setup->PowerMultiplierLevels.empty()) progression->TurnOff();
  if (progression) progression->Setup(details);
  // Must come before UpdateUI, because DetermineState reads the block found here.
  DetermineLockState();
  UpdateUI();
  if (ButtonHoldController* hold = buttonHold.Get()) {
    // Without this, each rebinding would add another handler and one tap would buy several times.
    hold->OnHoldTap.RemoveAll();
    hold->OnHoldTap.Add([this](bool isFirstTap) { OnHoldTap(isFirstTap); }, GetLife());
  }
}

void ProductItem::ReInit(float delay, bool isInstant, IdleProductDetails* detailsParam) {
  // A newer request replaces a running turn, which would otherwise bind its older product later.
  StopFlip();
  // A hidden row cannot play the turn, so it takes the instant path even when a flip was asked
  // for.
  if (gameObject()->IsActiveInHierarchy() && !isInstant) {
    SetTurning(true);
    turnTarget = detailsParam;
    flipRoutine = StartRoutine(ReInitRoutine(delay, detailsParam));
    return;
  }
  if (!detailsParam) {
    RemoveSelf();
    return;
  }
  if (progressionController) progressionController->Clear();
  SetPose(1, 0);
  Init(detailsParam);
}

void ProductItem::Appear(float delay, bool isInstant, IdleProductDetails* detailsParam) {
  StopFlip();
  if (gameObject()->IsActiveInHierarchy() && !isInstant) {
    // Put edge-on before the routine's delay, so the row does not stand face on while it waits.
    SetPose(kEdgeOnScale, kEdgeOnAngle);
    SetTurning(true);
    turnTarget = detailsParam;
    flipRoutine = StartRoutine(AppearRoutine(delay, detailsParam));
    return;
  }
  if (!detailsParam) {
    RemoveSelf();
    return;
  }
  SetPose(1, 0);
  Init(detailsParam);
}

void ProductItem::RemoveSelf() {
  SetPose(kEdgeOnScale, kEdgeOnAngle);
  isActive = false;
  ApplyInteractable();
}

engine::Routine ProductItem::ReInitRoutine(float delay, IdleProductDetails* next) {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  co_await Flip(1, 0, kEdgeOnScale, kEdgeOnAngle, true);
  // The product is exchanged while the row is edge-on, between the two flips.
  if (progressionController) progressionController->Clear();
  if (!next) {
    co_await engine::WaitForSeconds(kRemoveWait);
    RemoveSelf();
    SetTurning(false);
    co_return;
  }
  Init(next);
  co_await Flip(kEdgeOnScale, kEdgeOnAngle, 1, 0, false);
  SetTurning(false);
}

engine::Routine ProductItem::AppearRoutine(float delay, IdleProductDetails* next) {
  // This row is already edge-on, so it waits kFlipTime where ReInitRoutine turns the old product
  // away.
  co_await engine::WaitForSeconds(kFlipTime + delay);
  if (!next) {
    RemoveSelf();
    SetTurning(false);
    co_return;
  }
  Init(next);
  co_await Flip(kEdgeOnScale, kEdgeOnAngle, 1, 0, false);
  SetTurning(false);
}

void ProductItem::StopFlip() {
  if (flipRoutine) StopRoutine(flipRoutine);
  flipRoutine = 0;
  SetTurning(false);
}

void ProductItem::OnEnable() {
  // Still turning when enabled means that hiding the row cut its routine short.
  if (!isTurning) return;
  flipRoutine = 0;  // already ended with the hiding
  // turnTarget is passed by value, so it survives StopFlip inside ReInit, which clears the field.
  ReInit(0, true, turnTarget);
}

void ProductItem::SetTurning(bool turning) {
  if (isTurning == turning) return;
  isTurning = turning;
  // Cleared with the turn, so no pointer to a product outlasts the turn that needed it.
  if (!turning) turnTarget = nullptr;
  ApplyInteractable();
}

void ProductItem::ListenLevelUp() {
  EventDelegateManager* hub = EventDelegateManager::Instance();
  if (!hub) return;
  levelListener = hub->OnLevelChange.Add([this] { UpdateUI(); }, GetLife());
  isListeningLevelUp = true;
}

void ProductItem::CleanUp() {
  if (isListeningLevelUp)
    if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnLevelChange.Remove(levelListener);
  // Lets a later Init subscribe again.
  isListeningLevelUp = false;
  levelListener = 0;
  MarketItem::CleanUp();
}

void ProductItem::DetermineLockState() {
  ClearBlock();
  if (details && details->Setup) FindBlock(details->Setup->BlockUpgradeDetails, details->GetCurrentLevel());
}

// Besides choosing the state, this writes the price text for finished or blocked products, drops a
// block the player has outgrown, and switches the evolution bar.
ProductMarketState ProductItem::DetermineState() {
  UserDataManager* user = UserDataManager::Instance();
  if (!user || !details || !details->Setup) return ProductMarketState::Locked;
  const double money = user->GetCurrency();
  const double price = details->GetCurrentPrice();
  const int level = details->GetCurrentLevel();
  ProductMarketState result;
  // Levels count from 0, and -1 means not bought yet. With MaxLevel 10, level 8 can still be
  // upgraded and level 9 is completed.
  if (level < details->Setup->MaxLevel - 1) {
    if (level == -1)
      result = money >= price ? ProductMarketState::Unlocked : ProductMarketState::Locked;
    else
      result = money >= price ? ProductMarketState::Available : ProductMarketState::NotEnoughCurrency;
  } else {
    SetPriceText("COMPLETED");
    result = ProductMarketState::Completed;
  }
  ProductProgressionController* progression = progressionController.Get();
  if (isLocked) {
    // A block overrides the money check: with a limit of 5, a level 4 player gets UpgradeBlocked
    // however rich, and at level 5 the block is cleared.
    if (user->GetCurrentLevel() < currentLimit) {
      ShowRequiredLevel();
      if (progression) progression->TurnOff();
      return ProductMarketState::UpgradeBlocked;
    }
    ClearBlock();
  }
  if (progression) {
    // A product without thresholds has nothing to evolve into: no bar at all.
    const bool owned = result == ProductMarketState::Available || result == ProductMarketState::NotEnoughCurrency ||
                       result == ProductMarketState::Completed;
    if (owned && !details->Setup->PowerMultiplierLevels.empty())
      progression->TurnOn();
    else
      progression->TurnOff();
  }
  return result;
}

void ProductItem::UpdateState() {
  state = DetermineState();
  // The animator receives the enum's number, so reordering ProductMarketState would change which
  // animation plays.
  if (engine::Animator* anim = animator()) anim->SetInteger(StateParameter, static_cast<int>(state));
  ApplyInteractable();
}

// Taps reach the row only where a purchase or an upgrade can follow, and only while it faces
// the player.
void ProductItem::ApplyInteractable() {
  if (engine::Button* button = RowButton())
    button->SetInteractable(TakesTouches() &&
                            (state == ProductMarketState::Available || state == ProductMarketState::Unlocked));
}

void ProductItem::UpdateUI() {
  if (!details || !details->Setup) return;
  const std::string power = ZarvoExtensionMethods::AbbrivateNum(details->GetCurrentPower());
  std::snprintf(valueBuffer, sizeof valueBuffer, "+%s $", power.c_str());
  SetLabel(valueText.Get(), valueBuffer);
  const std::string price = ZarvoExtensionMethods::AbbrivateNum(details->GetCurrentPrice());
  std::snprintf(priceBuffer, sizeof priceBuffer, "%s", price.c_str());
  const int level = details->GetCurrentLevel();
  // The stored level 0 is shown as "Lvl 1".
  if (level == -1)
    std::snprintf(levelBuffer, sizeof levelBuffer, "-");
  else
    std::snprintf(levelBuffer, sizeof levelBuffer, "Lvl %d", level + 1);
  SetLabel(levelText.Get(), levelBuffer);

  // UpdateState runs between these two calls because DetermineState can put its own text, such as
  // COMPLETED, in place of the price.
  BeginPriceRefresh(priceBuffer);
  UpdateState();
  EndPriceRefresh();

  if (progressionController) progressionController->UpdateUI(details);
  // With fewer than two picture tiers, the previous index is reused, so the comparison below can
  // never open the popup.
  const int tier = TierCount(*details) > 1 ? details->GetTargetPowerMultiplierIndex(0) : previousMultiplierIndex;
  const int thresholds = static_cast<int>(details->Setup->PowerMultiplierLevels.size());
  // Only a refresh made by a tap may open the popup; money and level changes also come through
  // here. Going from index 1 to 2 with 3 thresholds opens it for tier 2.
  if (isUpgrading && tier > 0 && tier != previousMultiplierIndex && thresholds >= tier) OpenEvolvePopup(tier);
  ShowTierPicture(details->GetEvolutionTier());
}

void ProductItem::OpenEvolvePopup(int tier) {
  if (!evolvePopup.Build) return;
  Popup::PopupManager* popups = Popup::PopupManager::Instance();
  if (!popups) return;
  // Set before the popup is shown, so held taps stop buying; cleared when it closes or if it could
  // not be shown.
  isEvolving = true;
  Popup::PopupBase* popup = popups->Show(evolvePopup, 0, false);
  if (!popup) {
    isEvolving = false;
    return;
  }
  popup->OnClose.Add([this](Popup::PopupBase*) { isEvolving = false; }, GetLife());
  if (initEvolvePopup) {
    // The callback takes references, so a missing picture needs a string that outlives the call.
    static const std::string none;
    const std::string* to = FirstSprite(*details, tier);
    initEvolvePopup(popup, previousMarketSprite ? *previousMarketSprite : none, to ? *to : none, tier,
                    static_cast<int>(details->Setup->PowerMultiplierLevels.size()));
  }
}

void ProductItem::ShowTierPicture(int tier) {
  const int count = TierCount(*details);
  const std::string* picture =
      count > 0 ? &details->Setup->ObjectDetail->SpriteDetails[std::clamp(tier, 0, count - 1)].MarketItemImage
                : nullptr;
  // Compares addresses, not text: an unchanged tier of the same product costs no sprite lookup.
  if (picture == shownPicture) return;
  shownPicture = picture;
  engine::Image* image = productImage.Get();
  if (!image) return;
  image->SetSprite(picture && !picture->empty() ? world().Service<engine::SpriteLibrary>().Get(*picture) : nullptr);
}

void ProductItem::OnHoldTap(bool isFirstTap) {
  using Tutorial::TutorialManager;
  using Tutorial::TutorialStep;
  // A hold that began before the row turned away must not go on buying through it.
  if (!TakesTouches()) return;
  // Repeats of a held button do not advance the tutorial, only the first tap does.
  if (isFirstTap && TutorialManager::IsTutorialInProgress() &&
      TutorialManager::CurrentTutorialStep() == TutorialStep::UnlockItem)
    TutorialManager::IncrementTutorialStepCount(TutorialStep::UnlockItem);
  SoundManager::PlaySound(AudioTypes::ItemUpgrade, 1.0f);
  if (isEvolving || !details || !details->Setup) return;
  FlashBackground();
  // Index and sprite are recorded before the events below, whose listeners may raise the level.
  // UpdateUI compares against this index, and the popup shows this sprite as the old look.
  previousMultiplierIndex = details->GetTargetPowerMultiplierIndex(0);
  if (TierCount(*details) > 1 && previousMultiplierIndex < TierCount(*details))
    previousMarketSprite = FirstSprite(*details, previousMultiplierIndex);
  if (state == ProductMarketState::Available)
    OnUpgrade.Raise(this);
  else
    OnPurchase.Raise(this);
  // The level may have changed, and the new one can be blocked, so the block is looked up again
  // before the refresh.
  DetermineLockState();
  isUpgrading = true;
  UpdateUI();
  isUpgrading = false;
}

engine::Button* ProductItem::RowButton() {
  ButtonHoldController* hold = buttonHold.Get();
  return hold ? hold->Button() : nullptr;
}

}  // namespace ZarvoGames::Economy
