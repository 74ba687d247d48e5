// Turns the platform's touches into per-frame readings every other component can query:
// touch phases by screen half (with and without touches on the UI), the first touch's
// position and movement, and one flick per gesture.
#pragma once
#include <functional>

#include "common/SceneSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class EventSystem;
class Input;
}  // namespace engine

namespace ZarvoGames {

class InputManager : public SceneSingleton<InputManager> {
 public:
  // Used when no renderer reports the output size.
  static constexpr engine::Vec2 kDefaultScreenSize{1080, 1920};

  // Readings of this frame; "Regardless" ones count touches on the UI too.
  bool LeftSideTouchingReading = false, RightSideTouchingReading = false;
  bool LeftSideTouchDownReading = false, RightSideTouchDownReading = false;
  bool LeftSideTouchUpReading = false, RightSideTouchUpReading = false;
  bool LeftSideTouchingReadingRegardless = false, RightSideTouchingReadingRegardless = false;
  bool LeftSideTouchDownReadingRegardless = false, RightSideTouchDownReadingRegardless = false;
  bool LeftSideTouchUpReadingRegardless = false, RightSideTouchUpReadingRegardless = false;
  engine::Vec2 DragDeltaReading;  // screen pixels
  engine::Vec2 TouchPosReading;   // screen pixels, origin bottom left
  bool UpFlickReading = false, DownFlickReading = false, LeftFlickReading = false, RightFlickReading = false;

  // Pixels a drag must exceed on one axis to be a flick.
  float FlickThreshold = 100;
  // When it answers true for a touch's position, that touch counts only for the Regardless readings.
  std::function<bool(engine::Vec2)> TouchOverride;

  // Class-wide readings of the registered manager (false or zero without one).
  static bool LeftSideTouching();
  static bool RightSideTouching();
  static bool LeftSideTouchDown();
  static bool RightSideTouchDown();
  static bool LeftSideTouchUp();
  static bool RightSideTouchUp();
  static bool ScreenTouching() { return LeftSideTouching() || RightSideTouching(); }
  static bool ScreenTouchDown() { return LeftSideTouchDown() || RightSideTouchDown(); }
  static bool ScreenTouchUp() { return LeftSideTouchUp() || RightSideTouchUp(); }
  static bool LeftSideTouchingRegardless();
  static bool RightSideTouchingRegardless();
  static bool LeftSideTouchDownRegardless();
  static bool RightSideTouchDownRegardless();
  static bool LeftSideTouchUpRegardless();
  static bool RightSideTouchUpRegardless();
  static bool ScreenTouchingRegardless() { return LeftSideTouchingRegardless() || RightSideTouchingRegardless(); }
  static bool ScreenTouchDownRegardless() { return LeftSideTouchDownRegardless() || RightSideTouchDownRegardless(); }
  static bool ScreenTouchUpRegardless() { return LeftSideTouchUpRegardless() || RightSideTouchUpRegardless(); }
  static engine::Vec2 DragDelta();
  static engine::Vec2 TouchPos();
  // TouchPos over the screen size, per axis.
  static engine::Vec2 TouchPosRate();
  static bool UpFlick();
  static bool DownFlick();
  static bool LeftFlick();
  static bool RightFlick();

  // The output size in pixels.
  engine::Vec2 ScreenSize() const;

  // Before every reader's Update.
  int ExecutionOrder() const override { return -10000; }
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReadTouches();
  void ReadFlicks();
  void ClearTouchingAndDown();
  void ClearDowns();
  engine::Routine ClearDownsAfterFirstFrame();

  engine::Input* input_ = nullptr;
  engine::EventSystem* eventSystem_ = nullptr;
  bool isFlickInProgress = false;
  bool isFlickEnded = false;
  engine::Vec2 flickReading;
};

}  // namespace ZarvoGames
