// The level progress bar beside the money counter: the current and the next level, and a
// fill that follows the experience towards the next level.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace ZarvoGames {

class ProgressBarHandler : public ZGBehaviour {
 public:
  engine::Ref<engine::Label> currentLevelText;
  engine::Ref<engine::Label> nextLevelText;
  engine::Ref<engine::Image> progressBarFill;
  engine::Ref<engine::Image> currentLevelForeground;
  engine::Ref<engine::Image> nextLevelForeground;

  // percent: the fraction 0..1 of the experience the next level needs.
  void UpdateProgressBar(float percent);
  // Shows the stored level and the one after it.
  void UpdateLevelTexts();
  void SetCurrentLevelForegroundColor(engine::Color color);
  void SetNexttLevelForegroundColor(engine::Color color);
  void SetProgressBarColor(engine::Color color);

  void Start() override;
};

}  // namespace ZarvoGames
