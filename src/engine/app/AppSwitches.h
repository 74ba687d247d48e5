// The run-time switches a game sets once at start: whether more than one touch is reported,
// the frame rate a window aims for, whether the screen may dim or sleep while the game runs,
// and whether touches also arrive as mouse events. One per world
// (world.Service<AppSwitches>()); headless runs keep the values (frames stay 1/60 s).
#pragma once

namespace engine {

class World;

class AppSwitches {
 public:
  static constexpr int kDefaultFrameRate = 60;

  explicit AppSwitches(World& world) : world_(world) {}

  void SetMultiTouch(bool on);
  bool MultiTouch() const;
  // Frames a second a window aims for; 0 or less: the default.
  void SetTargetFrameRate(int fps) { frameRate_ = fps > 0 ? fps : kDefaultFrameRate; }
  int TargetFrameRate() const { return frameRate_; }
  // Keeps the screen from dimming or sleeping (the system's screen saver off).
  void SetScreenNeverSleeps(bool on);
  bool ScreenNeverSleeps() const { return neverSleeps_; }
  // Whether a touch also arrives as a mouse event (the game reads touches only either way).
  void SetTouchesAsMouse(bool on);
  bool TouchesAsMouse() const { return touchesAsMouse_; }

 private:
  World& world_;
  int frameRate_ = kDefaultFrameRate;
  bool neverSleeps_ = false;
  bool touchesAsMouse_ = true;
};

}  // namespace engine
