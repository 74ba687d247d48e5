// Dims the screen behind a menu: the background image's alpha runs between 0 and maxAlpha.
#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "views/UIFadeBase.h"

namespace ZarvoGames {

class UIFadeBackground : public UIFadeBase {
 public:
  float fadeTime = 0.5f;
  float maxAlpha = 0.5f;
  engine::Ref<engine::Image> background;

  float Appear(float initialDelay, bool isInstant) override;
  float Disappear(bool isInstant) override;
  // val 0..1 of maxAlpha.
  void OnFadeUpdate(float val);

 private:
  float FadeValue() const;
  void FadeTo(float val, float delay);
  engine::Tween fade_;
};

}  // namespace ZarvoGames
