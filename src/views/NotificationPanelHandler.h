// The hint that slides down from the top of the screen with a bobbing arrow and a swipe hint,
// telling the player there is something on another floor.
//
// The handler can sit on the panel itself (then the panel must start active, so the handler
// starts and hears the tutorial) or on an object that is always active, with `panel` pointing
// at a panel that starts hidden.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace ZarvoGames {

class GameManager;

class NotificationPanelHandler : public ZGBehaviour {
 public:
  float appearTime = 1;
  float disappearTime = 1;
  float appearPositionY = 310;     // anchored y when shown
  float disappearPositionY = 550;  // anchored y when hidden
  float animationLoopTime = 1;     // the arrow's half period
  float arrowMinY = 50;
  float arrowMaxY = 70;
  engine::Ref<engine::RectTransform> arrowImage;
  engine::Ref<engine::GameObject> swipeTutorial;
  engine::Ref<engine::RectTransform> panel;  // the sliding panel; unset: this object

  void Appear();
  // Nothing when the panel is hidden already.
  void Disappear();
  // Appears and disappears when the game manager asks; the scene builder wires it.
  void Follow(GameManager& game);
  bool IsShown() const;

  void Start() override;
  void Update() override;
  void OnDisable() override { arrowRunning_ = false; }

 private:
  engine::RectTransform* Panel() const;
  void SetPanelY(float y);
  engine::Routine Slide(float from, float to, float duration, bool appearing);

  engine::RoutineId appearRoutine_ = 0;
  engine::RoutineId disappearRoutine_ = 0;
  float arrowTimer_ = 0;
  bool arrowRunning_ = false;
};

}  // namespace ZarvoGames
