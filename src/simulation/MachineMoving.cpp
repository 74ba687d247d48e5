#include "simulation/MachineMoving.h"

#include <cmath>
#include <limits>

#include "model/bonus/BoostManager.h"
#include "model/economy/MarketManager.h"
#include "engine/core/Time.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "simulation/CollisionTracker.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

namespace {
// Head and top crasher further apart than this: the head is not in its guide.
constexpr float kHeadGuideRange = 1.65f;
// Kept off the limits so the head stays inside its guide on the next step.
constexpr float kHeadLimitMargin = 0.01f;
}  // namespace

void MachineMoving::TapOnMachine() {
  if (isLockedBecauseOfTutorial) return;
  isGoingDown = true;
  pressTap = true;
}

void MachineMoving::Start() {
  // The scene may leave the tracker's machine empty: the area belongs to this machine.
  if (engine::GameObject* area = crushingArea.Get())
    if (auto* tracker = area->GetComponent<CollisionTracker>(); tracker && !tracker->MachineMoving)
      tracker->MachineMoving = this;
  UpdateMachineSize();
  Init();
  if (willListenTutorial && TutorialManager::IsTutorialInProgress()) {
    ListenTutorial();
    if (TutorialManager::CurrentTutorialStep() <= TutorialStep::CrushItem) isLockedBecauseOfTutorial = true;
  }
}

float MachineMoving::StepValue(float speedFactor, float tapSpeed) {
  const float dt = engine::Time::FixedDeltaTime();
  const float v = GetSpeedOfMachine();
  strokedDown = false;
  if (!isGoingDown) return dt * v * speedFactor;
  const bool automatic = !pressTap && RunsByItself();
  if (!pressTap && !automatic) return 0;  // waits at the top
  strokedDown = true;
  // Products with negative factors can bring the divisor to 0 or below: the stroke then
  // slams to the bottom at once instead of stalling or running upwards.
  const float m = static_cast<float>(MinusFactor);
  if (m <= 0) return -std::numeric_limits<float>::infinity();
  return pressTap ? -tapSpeed * dt / m : -2 * speedFactor * dt * v / m;
}

void MachineMoving::ReachTop(AudioTypes startSound, int soundFloor) {
  isGoingDown = true;
  if (HasOperator(soundFloor) && IsOnActiveFloor()) SoundManager::PlaySound(startSound, 1.0f);
}

void MachineMoving::ReachBottom(AudioTypes stopSound) {
  pressTap = false;
  isGoingDown = false;
  if (!IsOnActiveFloor()) return;
  Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::LightImpact);
  SoundManager::PlaySound(stopSound, 1.0f);
}

void MachineMoving::MachineMovement() {
  const float a = StepValue(multiplier, kTapDescentSpeed);
  engine::Transform* head = headPart ? headPart->transform() : nullptr;
  engine::Transform* top = topCrasher.Get();
  if (head && top) {
    const float headY = head->GetLocalPosition().y;
    const bool inGuide = std::fabs(head->GetPosition().y - top->GetPosition().y) <= kHeadGuideRange;
    if (inGuide && headY >= minPositionHead && headY <= maxPositionHead) {
      float y = headY + a;
      if (y < minPositionHead) {
        y = minPositionHead + kHeadLimitMargin;
      } else if (y > maxPositionHead) {
        ReachTop(AudioTypes::MachineStart, kStartSoundFloor);
        y = maxPositionHead - kHeadLimitMargin;
      }
      head->SetLocalPosition({0, y, 0});
    }
  }
  if (engine::Transform* body = bodyPart ? bodyPart->transform() : nullptr) {
    const float y = body->GetLocalPosition().y + a;
    if (y < minPositionBody) {
      body->SetLocalPosition({0, minPositionBody, 0});
      ReachBottom(AudioTypes::MachineStop);
    } else {
      body->SetLocalPosition({0, y, 0});
    }
  }
}

void MachineMoving::UpdateMachineSize() {
  const float size = GetMachineSize();
  const float s = std::sqrt(size);
  if (topCrasher) topCrasher->SetLocalScale({s, s, s});
  if (bottomCrasher) bottomCrasher->SetLocalScale({s, s, s});
  // A larger press stops higher: size 1 at -4.5, size 1.45 at -4.0.
  minPositionBody = (size - 1) / 45 * 50 - 4.5f;
}

// --- Readings from the floor, the market and the boosts; without a market a machine has
// speed 1 and size 1, without a factory manager it is on no active floor. ---------------

int MachineMoving::GetFloorNumber() const {
  if (const Factory* f = factory.Get()) return f->FloorNumber;
  return 0;
}

float MachineMoving::GetSpeedOfMachine() {
  if (auto* market = Economy::MarketManager::Instance()) return market->GetMachineSpeed(GetFloorNumber());
  return 1;
}

float MachineMoving::GetMachineSize() {
  if (auto* market = Economy::MarketManager::Instance()) return market->GetMachineSize(GetFloorNumber());
  return 1;
}

bool MachineMoving::HasOperator(int floorNumber) {
  if (auto* market = Economy::MarketManager::Instance())
    if (auto* upgrade = market->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, floorNumber))
      return upgrade->GetCurrentLevel() > 0;
  return false;
}

bool MachineMoving::IsOnActiveFloor() {
  FactoryManager* manager = FactoryManager::Instance();
  return manager && factory && manager->ActiveFactory() == factory.Get();
}

bool MachineMoving::IsFrenzyActive() {
  auto* boosts = Bonus::BoostManager::Instance();
  return boosts && boosts->IsBoostActive(Bonus::BoosterType::ManagerFrenzy);
}

// --- Tutorial -------------------------------------------------------------------------

void MachineMoving::ListenTutorial() {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;
  tutorialStepListener =
      Listen(tutorial->OnTutorialStep, [this](TutorialStep step, int count) { OnTutorialStep(step, count); });
  tutorialEndListener = Listen(tutorial->OnTutorialEnd, [this](TutorialStep step) { OnTutorialEnd(step); });
}

void MachineMoving::StopListeningTutorial() {
  if (!tutorialStepListener && !tutorialEndListener) return;
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    tutorial->OnTutorialStep.Remove(tutorialStepListener);
    tutorial->OnTutorialEnd.Remove(tutorialEndListener);
  }
  tutorialStepListener = tutorialEndListener = 0;
}

void MachineMoving::OnTutorialStep(TutorialStep step, int count) {
  if (step != TutorialStep::CrushItem || count != 1) return;
  isLockedBecauseOfTutorial = false;
  StartRoutine(WaitFirstTap());
}

void MachineMoving::OnTutorialEnd(TutorialStep step) {
  if (step != TutorialStep::CrushItem) return;
  StopListeningTutorial();
  isLockedBecauseOfTutorial = false;  // a tutorial cut short before the crush step lets go too
}

engine::Routine MachineMoving::WaitFirstTap() {
  co_await engine::WaitUntil([this] { return pressTap; });
  TutorialManager::IncrementTutorialStepCount(TutorialStep::CrushItem);
}

}  // namespace ZarvoGames
