// Fades a whole screen in and out through its canvas group.
#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "views/UIFadeBase.h"

namespace ZarvoGames {

class UIFadeCanvasGroupFade : public UIFadeBase {
 public:
  float fadeTime = 0.1f;
  engine::Ref<engine::CanvasGroup> cg;

  float Appear(float initialDelay, bool isInstant) override;
  float Disappear(bool isInstant) override;

 private:
  void FadeTo(float alpha, float delay);
  engine::Tween fade_;
};

}  // namespace ZarvoGames
