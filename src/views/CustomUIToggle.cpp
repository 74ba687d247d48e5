#include "views/CustomUIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace ZarvoGames {

engine::Toggle* CustomUIToggle::toggle() {
  if (!toggleLooked_) {
    toggleLooked_ = true;
    toggle_ = gameObject()->GetComponent<engine::Toggle>();
  }
  return toggle_.Get();
}

void CustomUIToggle::Start() {
  engine::Toggle* t = toggle();
  if (!t) return;
  Listen(t->OnValueChanged(), [this](bool isOn) {
    if (isOn)
      SetOn(kChangeTime, kChangeDelay);
    else
      SetOff(kChangeTime, kChangeDelay);
    OnValueChanged.Raise(isOn);
  });
}

// A set-up, not a player's change: the platform toggle is told quietly, or its change event
// would start the animation over the final look.
void CustomUIToggle::Initialize(bool isToggleOn) {
  if (engine::Toggle* t = toggle()) t->SetIsOn(isToggleOn, false);
  fade_.Kill();
  if (engine::Image* knob = midground.Get()) knob->SetSprite(isToggleOn ? onSprite : offSprite);
  ShowTrack(isToggleOn ? 1.0f : 0.0f);
}

void CustomUIToggle::SetOn(float duration, float delay) {
  if (engine::Image* knob = midground.Get()) knob->SetSprite(onSprite);
  FadeTrack(0, 1, duration, delay);
}

void CustomUIToggle::SetOff(float duration, float delay) {
  if (engine::Image* knob = midground.Get()) knob->SetSprite(offSprite);
  FadeTrack(1, 0, duration, delay);
}

void CustomUIToggle::FadeTrack(float from, float to, float duration, float delay) {
  fade_.Kill();  // a quick second change must not fight the first one's fade
  trackT_ = from;
  fade_ = engine::Tweener::Current()
              .To([this] { return trackT_; }, [this](float t) { ShowTrack(t); }, to, duration)
              .SetDelay(delay)
              .SetTarget(this);
}

void CustomUIToggle::ShowTrack(float t) {
  trackT_ = t;
  if (engine::Image* track = background.Get()) track->SetColor(engine::Color::Lerp(offBG, onBG, t));
}

}  // namespace ZarvoGames
