/*
 * Runs a canvas group's alpha to 1 or 0 with a single tween, replacing the one before, and reports
 * the time it takes.
 */
#include "views/UIFadeCanvasGroupFade.h"

#include "engine/tween/Tweener.h"

namespace ZarvoGames {

float UIFadeCanvasGroupFade::Appear(float initialDelay, bool isInstant) {
  fade_.Kill();
  if (isInstant) {
    if (cg) cg->SetAlpha(1);
    return 0;
  }
  FadeTo(1, initialDelay);
  return fadeTime + initialDelay;
}

float UIFadeCanvasGroupFade::Disappear(bool isInstant) {
  fade_.Kill();
  if (isInstant) {
    if (cg) cg->SetAlpha(0);
    return 0;
  }
  FadeTo(0, 0);
  return fadeTime;
}

void UIFadeCanvasGroupFade::FadeTo(float alpha, float delay) {
  // Without a group no tween starts, though the callers still return the usual time.
  if (!cg) return;
  // Reads the current alpha as its start, so a reversed fade does not jump. Both callbacks test cg
  // again because they run on later frames.
  fade_ = engine::Tweener::Current()
              .To([this] { return cg ? cg->GetAlpha() : 0.0f; },
                  [this](float a) {
                    if (cg) cg->SetAlpha(a);
                  },
                  alpha, fadeTime)
              .SetDelay(delay)
              .SetEase(engine::Ease::InOutSine)
              .SetTarget(this);
}

}  // namespace ZarvoGames
