// The animated on/off switch beside a platform toggle: the knob changes at once, the track
// colour fades between offBG and onBG.
#pragma once
#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Toggle;
struct Sprite;
}  // namespace engine

namespace ZarvoGames {

class CustomUIToggle : public ZGBehaviour {
 public:
  static constexpr float kChangeTime = 0.2f;
  static constexpr float kChangeDelay = 0.05f;

  engine::Event<bool> OnValueChanged;  // after every change by the player
  engine::Ref<engine::Image> midground;   // the knob
  engine::Ref<engine::Image> background;  // the track
  const engine::Sprite* onSprite = nullptr;
  const engine::Sprite* offSprite = nullptr;
  engine::Color onBG{234 / 255.0f, 250 / 255.0f, 231 / 255.0f, 1};
  engine::Color offBG{243 / 255.0f, 243 / 255.0f, 243 / 255.0f, 1};

  // The sibling platform toggle, looked up once.
  engine::Toggle* toggle();

  // Sets the value and shows its final look at once, without animation or OnValueChanged.
  void Initialize(bool isToggleOn);
  void SetOn(float duration, float delay);
  void SetOff(float duration, float delay);

  void Start() override;

 private:
  void ShowTrack(float t);
  void FadeTrack(float from, float to, float duration, float delay);

  engine::Ref<engine::Toggle> toggle_;
  bool toggleLooked_ = false;
  float trackT_ = 0;
  engine::Tween fade_;
};

}  // namespace ZarvoGames
