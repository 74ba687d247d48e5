// The timing and ranges of a machine's evil face; shared by every face that uses it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ZarvoGames {

struct EvilFaceSettings {
  std::vector<std::string> Eyes;    // one is drawn per appearance
  std::vector<std::string> Mouths;  // as many as Eyes; the one with the eyes' index is shown
  float FadeInTime = 1;
  float EyesWidenTime = 1;  // not used by the running face
  float MouthAnimationTime = 2;  // seconds covered by MouthAnimationLoopAmount swings
  int32_t MouthAnimationLoopAmount = 3;
  float EyesShrinkTime = 1;  // not used by the running face
  float FadeOutTime = 1;
  float WaitBetweenFades = 0.5f;  // seconds fully shown
  float MinAlpha = 0.3f, MaxAlpha = 0.85f;
  float RotationRange = 30;  // the tilt is drawn from -RotationRange to +RotationRange degrees
  float EyeScaleMax = 1.2f;  // not used by the running face
  float MouthScaleMax = 1.2f;  // vertical scale of the mouth at the top of a swing
  float GeneralScaleMin = 0.5f, GeneralScaleMax = 1;
  float WaitTimeMin = 5, WaitTimeMax = 10;  // the pause before each appearance

  // Seconds of one swing of the mouth (one opening or one closing).
  float MouthPeriod() const {
    return MouthAnimationLoopAmount > 0 ? MouthAnimationTime / static_cast<float>(MouthAnimationLoopAmount) : 0;
  }
};

}  // namespace ZarvoGames
