// The operator icon beside the play field: the picture and level of the operator of the floor
// the camera targets, sparkles when an operator is hired or upgraded (not when the game
// starts), a flip when the camera moves to another floor, and a badge while the next operator
// level of the shown floor is affordable there. The icon takes no taps, so while the shown
// floor has no operator it is out of sight: an empty slot would invite a tap that does
// nothing (the operators tab hires, and its own badge tells when a hire is affordable).
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "model/TutorialStep.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
}  // namespace engine

namespace ZarvoGames {
class NotificationIcon;
}

namespace ZarvoGames::Economy {

class OperatorIconHandler : public ZGBehaviour {
 public:
  static constexpr float kFlipTime = 0.25f;  // one half of the flip
  static constexpr float kEdgeOnScale = 1.2f;
  static constexpr float kEdgeOnAngle = 90;  // degrees about the vertical axis

  const engine::Sprite* operatorDisableSprite = nullptr;     // the frame without an operator
  const engine::Sprite* operatorBackgroundSprite = nullptr;  // the frame with one
  std::vector<const engine::Sprite*> operatorFactoryImages;  // one picture per floor
  engine::Ref<engine::Image> operatorImage;                  // the operator's picture
  engine::Ref<engine::Image> operatorIcon;                   // the frame
  engine::Ref<engine::Label> levelText;
  engine::Ref<engine::ParticleSystem> upgradeParticle;
  engine::Ref<NotificationIcon> notification;
  engine::Ref<engine::CanvasGroup> group;  // the whole icon, shown only with an operator

  void UpdateOperator();
  void UpdateNotification(double currency = 0);
  void OnFloorChange(int floor);
  void OnTutorialEnd(Tutorial::TutorialStep step);
  void UpdateSprite(int floor);
  void UpdateText(int floor);
  // The level of the floor's machine speed upgrade; 0 without one.
  int GetCurrentLevel(int floor) const;

  bool IsFlipping() const { return flipping; }
  bool IsShown() const;

  void Start() override;
  // A flip cut short by hiding the icon ends at once, and its sparkles go with it.
  void OnDisable() override;

 private:
  engine::Routine SwapRoutine(int floor);
  void ShowFloor(int floor);
  void SetPose(float scale, float angle);
  void StopTutorial();
  static void SetShown(engine::Component* part, bool shown);

  engine::RoutineId swapRoutine = 0;
  bool flipping = false;
  int flipFloor = 0;
  engine::ListenerId tutorialListener = 0;
  char levelBuffer[16] = {};
};

}  // namespace ZarvoGames::Economy
