/*
 * Staggers scale tweens over a list of elements, each starting delayStep after the one before, and
 * returns the time to wait for them.
 */
#include "views/UIFadeElementPop.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace ZarvoGames {

float UIFadeElementPop::Appear(float initialDelay, bool isInstant) {
  engine::Tweener& tweens = engine::Tweener::Current();
  float delay = initialDelay;
  for (const auto& ref : uiElements) {
    engine::GameObject* go = ref.Get();
    if (!go) continue;
    tweens.KillTarget(go->transform());
    // Comes before the active test, so an instant appearance restores inactive elements to full
    // size too.
    if (isInstant) {
      go->transform()->SetLocalScale({1, 1, 1});
      continue;
    }
    if (!go->IsActiveInHierarchy()) continue;
    tweens.DOScale(go->transform(), 1.0f, popTime).SetDelay(delay).SetEase(engine::Ease::OutBack);
    delay += delayStep;
  }
  // The delay has already moved one step past the last element. Three elements with the default
  // times start at 0, 0.05 and 0.1 s; the last ends at 0.2 s and 0.25 is returned.
  return isInstant ? 0 : delay + popTime;
}

float UIFadeElementPop::Disappear(bool isInstant) {
  engine::Tweener& tweens = engine::Tweener::Current();
  float delay = 0;
  for (const auto& ref : uiElements) {
    engine::GameObject* go = ref.Get();
    if (!go) continue;
    tweens.KillTarget(go->transform());
    if (isInstant) {
      go->transform()->SetLocalScale({0, 0, 0});
      continue;
    }
    tweens.DOScale(go->transform(), 0.0f, popTime).SetDelay(delay).SetEase(engine::Ease::InBack);
    delay += delayStep;
  }
  return isInstant ? 0 : delay + popTime;
}

}  // namespace ZarvoGames
