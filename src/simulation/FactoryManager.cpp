/*
 * Turns flicks into a new target floor and slides the camera there, while taps go to the target
 * floor's machine. Awake and Start wire the events of the floors, the game manager and the
 * tutorial; Update then reads input and advances the camera each frame. ChangeFloor picks the
 * floor and StartMoving announces it and records where the camera starts, so that MoveCamera can
 * ease from that point. targetFloor is the shared state: the input, camera and spawn code look it
 * up through ActiveFactory.
 */
#include "simulation/FactoryManager.h"

#include <cmath>

#include "common/EaseFunctionHelper.h"
#include "common/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "simulation/Factory.h"
#include "simulation/GameManager.h"
#include "simulation/ProductFactory.h"
#include "simulation/input/InputManager.h"
#include "simulation/MachineMoving.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

// The range is checked here because SetTargetFloor stores its number unchecked. The result is also
// null when the slot's reference is empty, so callers test it before use.
Factory* FactoryManager::ActiveFactory() const {
  if (targetFloor < 0 || targetFloor >= NumberOfFloors()) {
    engine::Log::Error("no floor %d among %d floors", targetFloor, NumberOfFloors());
    return nullptr;
  }
  return factories[targetFloor].Get();
}

void FactoryManager::Awake() {
  for (const engine::Ref<Factory>& ref : factories) {
    Factory* floor = ref.Get();
    if (!floor) continue;
    floor->gameObject()->SetActive(true);
    Listen(floor->OnSpecialItemCrush, [this] { OnSpecialProductCrush.Raise(); });
  }
}

void FactoryManager::Start() {
  if (GameManager* game = GameManager::Instance())
    Listen(game->OnSpecialProductSpawn, [this](bool isFirstSpawn) { SpawnSpecialProduct(isFirstSpawn); });
  // Flicks are locked only while a running tutorial has not got past the upper-floors step; a
  // later step leaves them free.
  if (!TutorialManager::IsTutorialInProgress() || TutorialManager::CurrentTutorialStep() > TutorialStep::UpperFloors)
    return;
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return;  // nothing would ever lift the lock
  dontChangeFloor = true;
  // The upper-floors step lets go of the lock when it asks the player to look up there; a
  // tutorial that ends any other way lets go as it ends.
  Listen(tutorial->OnTutorialStep, [this](TutorialStep step, int count) {
    if (step == TutorialStep::UpperFloors && count == 0) LockFlick(false);
  });
  Listen(tutorial->OnTutorialEnd, [this](TutorialStep step) {
    if (step == TutorialStep::UpperFloors) LockFlick(false);
  });
}

// The lock holds back flicks alone: taps still reach the machine and a camera move already under
// way still finishes. An up flick lowers the index, a down flick raises it.
void FactoryManager::Update() {
  if (factories.empty()) return;
  if (!dontChangeFloor) {
    if (InputManager::UpFlick()) ChangeFloor(-1);
    if (InputManager::DownFlick()) ChangeFloor(+1);
  }
  if (InputManager::ScreenTouchDown())
    if (Factory* floor = ActiveFactory())
      if (MachineMoving* machine = floor->GetMachine()) machine->TapOnMachine();
  MoveCamera();
}

void FactoryManager::ChangeFloor(int dir) {
  const int n = targetFloor + dir;
  if (n < 0) {
    targetFloor = 0;
    return;
  }
  if (n >= NumberOfFloors()) {
    // With 3 floors, a step down from floor 2 gives 3, which is put back to 2 without a camera
    // move. The max keeps the target at 0 when the list is empty.
    targetFloor = std::max(NumberOfFloors() - 1, 0);
    return;
  }
  targetFloor = n;
  StartMoving();
}

void FactoryManager::StartMoving() {
  if (OnFloorChange.HasListeners()) OnFloorChange.Raise(targetFloor);
  if (TutorialManager::IsTutorialInProgress() && TutorialManager::CurrentTutorialStep() == TutorialStep::UpperFloors) {
    TutorialManager* tutorial = TutorialManager::Instance();
    // Counted only while the step's count is 0, so further floor changes do not advance the step
    // again.
    if (tutorial && tutorial->TutorialStepCount() == 0)
      TutorialManager::IncrementTutorialStepCount(TutorialStep::UpperFloors);
  }
  Factory* floor = ActiveFactory();
  // A missing floor is reported as closed.
  if (OnTargetFloorOpen.HasListeners()) OnTargetFloorOpen.Raise(floor && floor->IsFactoryUnlocked());
  // Starting from the camera's present position lets a new target interrupt a running move without
  // a jump.
  startPosition = cameraTransform ? cameraTransform->GetPosition() : engine::Vec3{};
  isMoving = true;
  moveTimer = 0;
}

void FactoryManager::MoveCamera() {
  if (!isMoving) return;
  moveTimer += TimeManager::DeltaTime();
  Factory* floor = ActiveFactory();
  engine::Transform* camera = cameraTransform.Get();
  // Losing the floor or the camera ends the move, otherwise the lookup would be repeated every
  // frame.
  if (!floor || !camera) {
    isMoving = false;
    return;
  }
  const engine::Vec3 target = floor->transform()->GetPosition();
  const float k = engine::Mathf::Clamp01(EaseFunctionHelper::EaseOutSine(moveTimer / moveAnimTime));
  camera->SetPosition(engine::Vec3::Lerp(startPosition, target, k));
  if (moveTimer >= moveAnimTime) {
    moveTimer = 0;
    isMoving = false;
    // The last frame usually overshoots moveAnimTime, so the camera is put exactly on the floor
    // instead of trusting the eased value.
    camera->SetPosition(target);
  }
}

void FactoryManager::SpawnSpecialProduct(bool isFirstSpawn) {
  Factory* floor = ActiveFactory();
  // An out-of-range or empty target falls back to floor 0 just as a locked one does.
  if (!floor || !floor->IsFactoryUnlocked()) floor = NumberOfFloors() > 0 ? factories[0].Get() : nullptr;
  if (floor && floor->GetProductionFactory()) floor->GetProductionFactory()->SpawnSpecialProduct(isFirstSpawn);
}

}  // namespace ZarvoGames
