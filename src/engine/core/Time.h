// Frame and physics time. The world advances it; everything reads it through Time.
#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0;          // scaled; reads as the fixed step inside fixed steps
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped for the scaled clock
  double time = 0;              // scaled game time; reads as fixed time inside fixed steps
  double unscaledTime = 0;
  double fixedTime = 0;
  double realtimeSinceStartup = 0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

// Static access to the current world's clock.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double GameTime();
  static double UnscaledTime();
  static double FixedTime();
  static double RealtimeSinceStartup();
  static int64_t FrameCount();
};

}  // namespace engine
