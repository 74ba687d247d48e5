/*
 * Fades a background image with one tween over a 0..1 value, which is scaled by maxAlpha when
 * written and divided by it when read.
 */
#include "views/UIFadeBackground.h"

#include "engine/tween/Tweener.h"

namespace ZarvoGames {

float UIFadeBackground::Appear(float initialDelay, bool isInstant) {
  // The old fade must stop even for an instant change, or it would overwrite the alpha set here.
  fade_.Kill();
  if (isInstant) {
    OnFadeUpdate(1);
    return 0;
  }
  FadeTo(1, initialDelay);
  return fadeTime + initialDelay;
}

float UIFadeBackground::Disappear(bool isInstant) {
  fade_.Kill();
  if (isInstant) {
    OnFadeUpdate(0);
    return 0;
  }
  FadeTo(0, 0);
  return fadeTime;
}

void UIFadeBackground::OnFadeUpdate(float val) {
  if (engine::Image* img = background.Get()) img->SetAlpha(maxAlpha * val);
}

float UIFadeBackground::FadeValue() const {
  const engine::Image* img = background.Get();
  // An interrupted fade resumes from what is visible: alpha 0.25 with maxAlpha 0.5 reads as 0.5.
  // The test also avoids dividing by zero.
  return img && maxAlpha > 0 ? img->GetColor().a / maxAlpha : 0;
}

void UIFadeBackground::FadeTo(float val, float delay) {
  fade_ = engine::Tweener::Current()
              .To([this] { return FadeValue(); }, [this](float v) { OnFadeUpdate(v); }, val, fadeTime)
              .SetDelay(delay)
              .SetTarget(this);
}

}  // namespace ZarvoGames
