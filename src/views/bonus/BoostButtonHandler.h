// The boost button that slides onto the screen for a while: it pulses, its ring drains with the
// time left, and a tap plays a rewarded video that grants the boost when watched to the end. It
// leaves (to the right, shrinking, then destroyed) when its boost begins, when its time runs
// out or when no video is available any more.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "model/bonus/Booster.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

namespace ZarvoGames::Bonus {

class BoostButtonHandler : public ZGBehaviour {
 public:
  static constexpr float kScale = 1.35f;
  static constexpr float kPulseFactor = 1.1f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kHideDistance = 155;

  // Seconds a button stays; the boost manager's boostButtonDuration.
  static inline int DisappearTime = 15;

  // Set in the button's template.
  engine::Ref<engine::Button> boostButton;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Image> buttonBackground;
  engine::Ref<engine::Image> buttonFillImage;  // filled: the time left
  engine::Ref<engine::Image> buttonShineImage;

  // The boost this button grants and where it slides to; set before Init.
  Booster BoosterDetails;
  engine::Ref<engine::Transform> MoveToPlace;

  // Dresses the button in its booster's sprites, starts the pulse, slides it in and starts the
  // countdown.
  void Init();
  // Bound to boostButton.
  void OnButtonClick();
  // Leaves the screen; any type but this button's own is ignored.
  void HideButton(BoosterType type);

  bool IsClicked() const { return isClicked; }
  bool IsHiding() const { return isHiding; }

  void OnDisable() override;

 private:
  engine::Routine Countdown();
  void Listen();
  void SetSprite(engine::Image* image, const std::string& sprite);

  engine::RoutineId countdownCoroutine = 0;
  bool isClicked = false;
  bool isHiding = false;
  bool isListening = false;
  engine::Sequence buttonAnimationSequence;
};

}  // namespace ZarvoGames::Bonus
