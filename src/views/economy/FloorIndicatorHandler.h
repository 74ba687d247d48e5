// The column of floor indicators beside the floors: one numbered button per floor, highest
// on top. It marks the floor the camera targets, moves the camera on a tap, and announces,
// one per level change, each floor the player's level has made unlockable: that floor's
// indicator pulses and, when the camera is below it, the notification panel points up until
// the player flicks down.
//
// The column is `column` when set, else this object. The handler is best on an object that
// stays active: the column is hidden during the early tutorial, and the panel's close
// routine runs on the handler.
#pragma once
#include <cstdint>
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "model/TutorialStep.h"

namespace engine {
class RectTransform;
}

namespace ZarvoGames::Economy {

class FloorIndicator;

class FloorIndicatorHandler : public ZGBehaviour {
 public:
  static constexpr const char* FloorNotificationCountKey = "FloorNotificationCount";
  static constexpr float kRisePerFloor = 23;  // the column rises above three floors

  engine::Ref<engine::RectTransform> column;
  std::vector<int32_t> floorLockLevels;  // RequiredLevel of floors 1 .. N-1
  std::vector<engine::Ref<FloorIndicator>> floorIndicators;  // index = floor number
  engine::Ref<FloorIndicator> activeFloorIndicator;

  // Listener of the camera's floor changes and of the indicators' taps.
  void FloorChange(int index);
  // Listener of level changes: announces the next floor once it can be unlocked.
  void CheckUnlockAvailable();
  void OnTutorialEnd(Tutorial::TutorialStep step);
  // The next floor to announce (1 = floor 1), stored at once.
  int32_t FloorNotificationCount();
  void SetFloorNotificationCount(int32_t value);

  void Start() override;

 private:
  engine::RectTransform* Column();
  engine::Routine CloseNotificationOnDownFlick();

  bool isFloorNotificationCountLoaded = false;
  int32_t floorNotificationCount = 1;
  engine::RoutineId closeRoutine = 0;
};

}  // namespace ZarvoGames::Economy
