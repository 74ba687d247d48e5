// One tutorial step's screen: a character who slides in with a speech bubble popping up next to
// her, over a dimmed background, or, in the second form, a single panel that slides in. The
// entrance runs on unscaled time, so it plays while the tutorial has frozen the game; the exit
// runs on game time. Every tween is tagged with the screen, so a hide stops the entrance where
// it is and leaves from there.
//
// The character, her entrance point, the panel and its entrance point are rectangles of one
// parent; positions are their anchored positions.
#pragma once
#include <string>
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace ZarvoGames::Tutorial {

class TutorialScreen : public ZGBehaviour {
 public:
  engine::Ref<engine::RectTransform> theGirl;
  engine::Ref<engine::RectTransform> theGirlEntrancePosition;
  engine::Ref<engine::RectTransform> speechContainer;
  engine::Ref<engine::RectTransform> popup;  // set for the panel form
  engine::Ref<engine::RectTransform> popupEntrancePosition;
  engine::Ref<engine::Image> bgWithAlpha;
  std::vector<engine::Ref<engine::GameObject>> extraObjects;  // shown while the screen is
  float girlAppearTime = 0.5f, bubbleAppearTime = 0.2f, popupAppearTime = 0.25f, bgAppearTime = 0.5f;

  static constexpr float kBackgroundAlpha = 0.5f;

  // Shows the screen; returns how long the character and bubble take to appear.
  float Show(bool withBackground);
  // Starts the exit; returns how long it takes.
  float Hide();
  engine::Routine HideRoutine();
  void ShowExtras(bool val);
  void PlayPopSound();

  bool PopupOnly() const { return popupOnly; }
  const std::string& Tag() const { return tag; }

  void Awake() override;

 private:
  void SetBackgroundAlpha(float alpha);
  float BackgroundAlpha() const;

  bool popupOnly = false;
  bool withBackground = false;
  engine::Vec2 girlInitialPos;
  engine::Vec2 popupInitialPos;
  engine::Color initialBgColor;
  std::string tag;
};

}  // namespace ZarvoGames::Tutorial
