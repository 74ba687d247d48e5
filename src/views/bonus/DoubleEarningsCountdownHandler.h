// The small timer that slides in while doubled earnings run, showing the time left as mm:ss
// every quarter second, and that ends the period when the time is up.
#pragma once
#include <string>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
class Transform;
}  // namespace engine

namespace ZarvoGames::Bonus {

class DoubleEarningsCountdownHandler : public ZGBehaviour {
 public:
  static constexpr float kSlideDistance = 250;
  static constexpr float kTickSeconds = 0.25f;

  engine::Ref<engine::Label> countdownText;
  engine::Ref<engine::Transform> countdownContent;

  bool IsVisible() const { return isVisible; }
  // "05:00": the minutes and seconds of the span, hours left out.
  static std::string Format(double seconds);

  void Start() override;

 private:
  void ShowCountdown();
  void Hide();
  engine::Routine Countdown();

  float hiddenPosX = 0;
  float visiblePosX = 0;
  engine::RoutineId countdownCoroutine = 0;
  bool isVisible = false;
};

}  // namespace ZarvoGames::Bonus
