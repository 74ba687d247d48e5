/*
 * Shows the operator of the target floor, hired once the floor's machine speed upgrade is above
 * level 0, with its level, an affordability badge and sparkles. Start subscribes to floor,
 * upgrade, currency and tutorial events, and the handlers read the level afresh from the market
 * instead of keeping it. A floor change runs a flip in two halves that swaps the content in the
 * middle; flipping, flipFloor and swapRoutine record it so that OnDisable can finish it early.
 */
#include "economy/OperatorIconHandler.h"

#include <cstdio>

#include "common/EaseFunctionHelper.h"
#include "common/TimeManager.h"
#include "economy/MarketManager.h"
#include "economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Factory.h"
#include "game/FactoryManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/NotificationIcon.h"

namespace ZarvoGames::Economy {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

namespace {

int TargetFloor() {
  FactoryManager* floors = FactoryManager::Instance();
  return floors ? floors->TargetFloor() : 0;
}

}  // namespace

void OperatorIconHandler::Start() {
  if (FactoryManager* floors = FactoryManager::Instance()) {
    Listen(floors->OnFloorChange, [this](int floor) { OnFloorChange(floor); });
    Listen(floors->OnMachineSpeedUpgrade, [this] { UpdateOperator(); });
  }
  ShowFloor(TargetFloor());  // as stored, without the sparkles of a purchase
  if (UserDataManager* user = UserDataManager::Instance())
    Listen(user->OnCurrencyUpdate, [this](double currency) { UpdateNotification(currency); });

  if (!TutorialManager::IsTutorialInProgress() || TutorialManager::CurrentTutorialStep() > TutorialStep::HireOperator)
    return;
  // Shown once the player has hired the first operator.
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    // Listen before hiding: this event is what turns the object back on.
    tutorialListener = Listen(tutorial->OnTutorialEnd, [this](TutorialStep step) { OnTutorialEnd(step); });
    gameObject()->SetActive(false);
  }
}

void OperatorIconHandler::OnTutorialEnd(TutorialStep step) {
  if (step != TutorialStep::HireOperator) return;
  StopTutorial();
  gameObject()->SetActive(true);
}

// A zero handle means nothing is registered, so a repeated call does nothing.
void OperatorIconHandler::StopTutorial() {
  if (!tutorialListener) return;
  if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->OnTutorialEnd.Remove(tutorialListener);
  tutorialListener = 0;
}

// A purchase keeps the floor, so there is no flip. The badge is not recomputed here; it follows
// currency updates and floor changes.
void OperatorIconHandler::UpdateOperator() {
  const int floor = TargetFloor();
  UpdateSprite(floor);
  UpdateText(floor);
  if (engine::ParticleSystem* sparkles = upgradeParticle.Get()) sparkles->Play();
}

// A missing market or upgrade reads as level 0, the same as no operator hired.
int OperatorIconHandler::GetCurrentLevel(int floor) const {
  MarketManager* market = MarketManager::Instance();
  IdleMachineDetails* speed =
      market ? market->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, floor) : nullptr;
  return speed ? speed->GetCurrentLevel() : 0;
}

void OperatorIconHandler::UpdateSprite(int floor) {
  const bool hired = GetCurrentLevel(floor) > 0;
  SetShown(operatorImage.Get(), hired);
  if (engine::Image* picture = operatorImage.Get(); picture && hired) {
    // A floor without a picture in the list gets a null sprite rather than an out-of-range read.
    const bool known = floor >= 0 && floor < static_cast<int>(operatorFactoryImages.size());
    const engine::Sprite* sprite = known ? operatorFactoryImages[floor] : nullptr;
    if (picture->GetSprite() != sprite) picture->SetSprite(sprite);
  }
  if (engine::Image* frame = operatorIcon.Get()) {
    const engine::Sprite* sprite = hired ? operatorBackgroundSprite : operatorDisableSprite;
    if (frame->GetSprite() != sprite) frame->SetSprite(sprite);
  }
  // Making the group transparent instead of deactivating the object keeps it active, so a later
  // floor change can still run the flip.
  if (engine::CanvasGroup* whole = group.Get()) {
    whole->SetAlpha(hired ? 1 : 0);
    whole->SetBlocksRaycasts(hired);
  }
}

bool OperatorIconHandler::IsShown() const {
  const engine::CanvasGroup* whole = group.Get();
  return gameObject()->IsActiveInHierarchy() && (!whole || whole->GetAlpha() > 0);
}

void OperatorIconHandler::UpdateText(int floor) {
  const int level = GetCurrentLevel(floor);
  engine::Label* label = levelText.Get();
  SetShown(label, level > 0);
  if (!label || level <= 0) return;
  // Stored level 1 reads "L2"; level 0 has already returned with the label hidden.
  std::snprintf(levelBuffer, sizeof levelBuffer, "L%d", level + 1);
  if (label->GetText() != levelBuffer) label->SetText(levelBuffer);
}

// The amount passed in is ignored: the market is asked whether the upgrade is affordable, and only
// after the lookup shows that the upgrade exists.
void OperatorIconHandler::UpdateNotification(double /*currency*/) {
  NotificationIcon* badge = notification.Get();
  if (!badge) return;
  bool affordable = false;
  FactoryManager* floors = FactoryManager::Instance();
  MarketManager* market = MarketManager::Instance();
  const int floor = TargetFloor();
  // A floor that is not there counts as locked.
  if (floors && market && floor >= 0 && floor < floors->NumberOfFloors()) {
    const Factory* active = floors->ActiveFactory();
    affordable = active && active->IsFactoryUnlocked() &&
                 market->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, floor) &&
                 market->CanAffordMachineUpgrade(MachineUpgradeTypes::MachineSpeed, floor);
  }
  badge->SetShown(affordable);
}

void OperatorIconHandler::OnFloorChange(int floor) {
  // Stop a running flip first, or two routines would both set the pose and content.
  if (swapRoutine) StopRoutine(swapRoutine);
  swapRoutine = 0;
  flipping = false;
  if (!gameObject()->IsActiveInHierarchy()) {
    SetPose(1, 0);
    ShowFloor(floor);
    return;
  }
  flipping = true;
  flipFloor = floor;
  swapRoutine = StartRoutine(SwapRoutine(floor));
}

engine::Routine OperatorIconHandler::SwapRoutine(int floor) {
  using engine::Mathf::LerpUnclamped;
  // A flip stopped midway leaves its last pose behind, so start again from the flat one.
  SetPose(1, 0);
  for (float t = 0;;) {
    co_await engine::NextFrame();
    t += TimeManager::DeltaTime() / kFlipTime;
    if (t >= 1) break;
    // Unclamped because a Back ease runs outside 0 to 1: the angle dips below 0 before it swings
    // towards the edge.
    SetPose(LerpUnclamped(1, kEdgeOnScale, EaseFunctionHelper::EaseOutSine(t)),
            LerpUnclamped(0, kEdgeOnAngle, EaseFunctionHelper::EaseInBack(t)));
  }
  // The loop breaks before posing at t >= 1, so the exact end pose is set here. Turned edge-on,
  // the icon does not show its content changing.
  SetPose(kEdgeOnScale, kEdgeOnAngle);
  ShowFloor(floor);
  for (float t = 0;;) {
    co_await engine::NextFrame();
    t += TimeManager::DeltaTime() / kFlipTime;
    if (t >= 1) break;
    SetPose(LerpUnclamped(kEdgeOnScale, 1, EaseFunctionHelper::EaseInSine(t)),
            LerpUnclamped(kEdgeOnAngle, 0, EaseFunctionHelper::EaseOutBack(t)));
  }
  SetPose(1, 0);
  flipping = false;
  swapRoutine = 0;
}

void OperatorIconHandler::OnDisable() {
  if (gameObject()->IsDestroying()) return;
  // The sparkles belong to the icon: a hidden icon does not sparkle.
  if (engine::ParticleSystem* sparkles = upgradeParticle.Get()) {
    sparkles->Stop();
    sparkles->Clear();
  }
  // A flip cut short jumps to its end state; otherwise the icon would come back half turned,
  // perhaps with the old floor's content.
  if (!flipping) return;
  if (swapRoutine) StopRoutine(swapRoutine);
  swapRoutine = 0;
  flipping = false;
  SetPose(1, 0);
  ShowFloor(flipFloor);
}

void OperatorIconHandler::ShowFloor(int floor) {
  UpdateSprite(floor);
  UpdateText(floor);
  UpdateNotification();
  if (engine::ParticleSystem* sparkles = upgradeParticle.Get()) {
    // Clearing as well as stopping keeps a burst from the previous floor off the new one.
    sparkles->Stop();
    sparkles->Clear();
  }
}

void OperatorIconHandler::SetPose(float scale, float angle) {
  transform()->SetLocalScale({scale, scale, 1});
  transform()->SetLocalEulerAngles({0, angle, 0});
}

void OperatorIconHandler::SetShown(engine::Component* part, bool shown) {
  if (part && part->gameObject()->IsActiveSelf() != shown) part->gameObject()->SetActive(shown);
}

}  // namespace ZarvoGames::Economy
