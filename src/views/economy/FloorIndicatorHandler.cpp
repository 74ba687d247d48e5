/*
 * Builds the column once in Start, one pooled button per floor, and then only reacts to events.
 * Camera moves and taps both end in FloorChange, which moves the camera if needed and shifts the
 * Active look from one button to another. Level changes end in CheckUnlockAvailable, which
 * compares the player's level with floorLockLevels and remembers its progress in the key-value
 * store. The two lists are offset by one: floorIndicators[f] is floor f, while floorLockLevels[f -
 * 1] is its required level.
 */
#include "views/economy/FloorIndicatorHandler.h"

#include <algorithm>

#include "common/ObjectPooler.h"
#include "views/economy/FloorIndicator.h"
#include "views/economy/FloorIndicatorState.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "model/EventDelegateManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameManager.h"
#include "simulation/input/InputManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames::Economy {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

namespace {
int StateOf(FloorIndicatorState s) { return static_cast<int>(s); }
}  // namespace

engine::RectTransform* FloorIndicatorHandler::Column() {
  if (engine::RectTransform* c = column.Get()) return c;
  return rectTransform();
}

void FloorIndicatorHandler::Start() {
  FactoryManager* floors = FactoryManager::Instance();
  if (floors) Listen(floors->OnFloorChange, [this](int index) { FloorChange(index); });
  // The user manager is only a fallback for a scene without the hub. Listening to both could run
  // the check twice for one level change and announce two floors.
  if (EventDelegateManager* hub = EventDelegateManager::Instance())
    Listen(hub->OnLevelChange, [this] { CheckUnlockAvailable(); });
  else if (UserDataManager* user = UserDataManager::Instance())
    Listen(user->OnLevelChange, [this] { CheckUnlockAvailable(); });

  engine::RectTransform* rect = Column();
  engine::GameObject* columnObject = rect ? rect->gameObject() : gameObject();
  const int n = floors ? floors->NumberOfFloors() : 0;
  // Returning here leaves both lists unfilled, which FloorChange and CheckUnlockAvailable take as
  // nothing to do.
  if (n <= 1) {
    columnObject->SetActive(false);
    return;
  }
  if (n > 3 && rect) {
    const engine::Vec2 p = rect->GetAnchoredPosition();
    // Five floors give 23 * 5 - 3 * 23 = 46 units of rise; three would give 0, which is why the
    // shift starts at four.
    rect->SetAnchoredPosition({p.x, p.y + kRisePerFloor * static_cast<float>(n) - 3 * kRisePerFloor});
  }

  floorLockLevels.clear();
  for (int f = 1; f < n; ++f) {
    const Factory* floor = floors->factories[f].Get();
    // A missing floor still gets an entry, so later floors keep their index; its 0 is met by a
    // player of level 0 or more.
    floorLockLevels.push_back(floor ? floor->RequiredLevel() : 0);
  }

  floorIndicators.clear();
  ObjectPooler* pool = ObjectPooler::Instance();
  for (int f = 0; f < n; ++f) {
    FloorIndicator* indicator = pool ? pool->GetPooledObject<FloorIndicator>("") : nullptr;
    if (!indicator) {
      engine::Log::Error("FloorIndicatorHandler: no floor indicator in the pool for floor %d", f);
      // The empty reference holds the floor's place, since the list is indexed by floor number.
      floorIndicators.emplace_back();
      continue;
    }
    indicator->Init(f + 1);
    indicator->transform()->SetParent(rect ? rect->transform() : transform(), false);
    indicator->transform()->SetAsFirstSibling();  // the highest floor ends up on top
    Listen(indicator->OnFloorTap, [this](int index) { FloorChange(index); });
    floorIndicators.emplace_back(indicator);
  }
  // At least two floors are left here and each pass added one entry, so front() exists, though it
  // may be an empty reference.
  activeFloorIndicator = floorIndicators.front();
  if (activeFloorIndicator) activeFloorIndicator->ChangeAnimState(StateOf(FloorIndicatorState::Active));

  TutorialManager* tutorial = TutorialManager::Instance();
  // Without a tutorial to say when it ends, hiding the column would hide it for good.
  if (tutorial && TutorialManager::IsTutorialInProgress() &&
      TutorialManager::CurrentTutorialStep() <= TutorialStep::UpperFloors) {
    columnObject->SetActive(false);
    Listen(tutorial->OnTutorialEnd, [this](TutorialStep step) { OnTutorialEnd(step); });
  }
}

void FloorIndicatorHandler::OnTutorialEnd(TutorialStep step) {
  // The end of an earlier step leaves the column hidden and the listener in place.
  if (step != TutorialStep::UpperFloors) return;
  engine::RectTransform* rect = Column();
  (rect ? rect->gameObject() : gameObject())->SetActive(true);
  if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->OnTutorialEnd.RemoveOwner(GetLife());
}

void FloorIndicatorHandler::FloorChange(int index) {
  if (index < 0 || index >= static_cast<int>(floorIndicators.size())) {
    // A single floor has no column: nothing to mark.
    if (!floorIndicators.empty()) engine::Log::Error("FloorIndicatorHandler: no indicator for floor %d", index);
    return;
  }
  FactoryManager* floors = FactoryManager::Instance();
  // Tapping floor 4 while the target is 2 sets the target to 4 and starts the move. The nested
  // call then finds index equal to the target, skips this block and marks the button, and the
  // outer call marks the same button again without harm.
  if (floors && index != floors->TargetFloor()) {
    floors->SetTargetFloor(index);
    floors->StartMoving();  // raises OnFloorChange, which comes back here with the same index
  }
  FloorIndicator* next = floorIndicators[index].Get();
  FloorIndicator* previous = activeFloorIndicator.Get();
  // When the floor is already the active one, it must not be switched off just before it is
  // switched on.
  if (previous && previous != next) previous->ChangeAnimState(StateOf(FloorIndicatorState::Inactive));
  activeFloorIndicator = next;
  if (next) next->ChangeAnimState(StateOf(FloorIndicatorState::Active));
}

void FloorIndicatorHandler::CheckUnlockAvailable() {
  // A damaged count below 1 starts again at floor 1 rather than reading before the list.
  const int32_t n = std::max(FloorNotificationCount(), 1);
  // With required levels {5, 12} the count runs 1, 2, 3; at 3 it exceeds the list and nothing is
  // left to announce.
  if (floorLockLevels.empty() || static_cast<int32_t>(floorLockLevels.size()) < n) return;
  UserDataManager* user = UserDataManager::Instance();
  const int level = user ? user->GetCurrentLevel() : 0;
  if (level < floorLockLevels[n - 1]) return;
  if (n < static_cast<int32_t>(floorIndicators.size()))
    if (FloorIndicator* indicator = floorIndicators[n].Get()) {
      // The state goes first because ChangeAnimState stops the pulse that ScaleUpDown starts.
      indicator->ChangeAnimState(StateOf(FloorIndicatorState::Notify));
      indicator->ScaleUpDown();
    }
  // Stored even when the floor has no indicator, so that floor is not announced again and the next
  // level change looks at the one above.
  SetFloorNotificationCount(n + 1);
  FactoryManager* floors = FactoryManager::Instance();
  if (!floors || floors->TargetFloor() >= n) return;
  GameManager* game = GameManager::Instance();
  if (!game) return;
  game->ActivateNotificationPanel();
  // A second announcement before the flick replaces the waiting routine, so only one waits to
  // close the panel.
  StopRoutine(closeRoutine);
  closeRoutine = StartRoutine(CloseNotificationOnDownFlick());
}

engine::Routine FloorIndicatorHandler::CloseNotificationOnDownFlick() {
  co_await engine::WaitUntil([] { return InputManager::DownFlick(); });
  // The routine is about to end, so its id is dropped before a later announcement could try to
  // stop it.
  closeRoutine = 0;
  if (GameManager* game = GameManager::Instance()) game->DeactivateNotificationPanel();
}

int32_t FloorIndicatorHandler::FloorNotificationCount() {
  if (!isFloorNotificationCountLoaded) {
    // The store is read once; later calls answer from the member. Without a stored value the count
    // starts at floor 1.
    floorNotificationCount = world().Service<engine::KeyValueStore>().GetInt(FloorNotificationCountKey, 1);
    isFloorNotificationCountLoaded = true;
  }
  return floorNotificationCount;
}

void FloorIndicatorHandler::SetFloorNotificationCount(int32_t value) {
  floorNotificationCount = value;
  isFloorNotificationCountLoaded = true;
  world().Service<engine::KeyValueStore>().SetInt(FloorNotificationCountKey, value);
}

}  // namespace ZarvoGames::Economy
