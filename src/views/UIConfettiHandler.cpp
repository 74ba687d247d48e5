/*
 * Plays a celebration by scaling two parts up from zero and starting the particles, at once or
 * after a delay.
 */
#include "views/UIConfettiHandler.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace ZarvoGames {

void UIConfettiHandler::Start() {
  if (mainPart) mainPart->transform()->SetLocalScale({0, 0, 0});
  if (smallPart) smallPart->transform()->SetLocalScale({0, 0, 0});
}

void UIConfettiHandler::PlayConfetti() {
  engine::Tweener& tweens = engine::Tweener::Current();
  if (engine::RectTransform* main = mainPart.Get()) {
    // Ends a tween left from an earlier call, so that two do not fight over the scale. The main
    // part starts 0.1 s after the small one, so the whole pop lasts 1.1 s.
    tweens.KillTarget(main->transform());
    tweens.DOScale(main->transform(), 1.0f, kPopTime).SetDelay(kMainPartDelay).SetEase(engine::Ease::OutElastic);
  }
  if (engine::RectTransform* small = smallPart.Get()) {
    tweens.KillTarget(small->transform());
    tweens.DOScale(small->transform(), 1.0f, kPopTime).SetEase(engine::Ease::OutElastic);
  }
  if (engine::ParticleSystem* ps = confettiParticles.Get()) ps->Play();
}

void UIConfettiHandler::PlayConfetti(float delay) {
  // An inactive or disabled component drops the delay and plays straight away.
  if (delay <= 0 || !IsActiveAndEnabled()) {
    PlayConfetti();
    return;
  }
  StartRoutine(PlayAfter(delay));
}

engine::Routine UIConfettiHandler::PlayAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  PlayConfetti();
}

}  // namespace ZarvoGames
