/*
 * Drops a row's listeners on clean-up, runs its tap flash as a fade to transparent, and logs an
 * error when a handed-out row is switched off directly.
 */
#include "economy/MarketItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweener.h"

namespace ZarvoGames::Economy {

void MarketItem::CleanUp() {
  OnUpgrade.RemoveAll();
  OnPurchase.RemoveAll();
}

void MarketItem::FlashBackground() {
  engine::Image* flash = flashImage.Get();
  if (!flash) return;
  // A second tap during the fade would otherwise leave two tweens driving the same alpha.
  flashTween.Kill();
  flash->SetAlpha(kFlashAlpha);
  flashTween = world()
                   .Service<engine::Tweener>()
                   .To([flash] { return flash->GetColor().a; }, [flash](float a) { flash->SetAlpha(a); }, 0.0f,
                       kFlashTime)
                   .SetEase(engine::Ease::Linear)
                   .SetTarget(flash);
}

void MarketItem::OnDisable() {
  // Hiding the parent tab leaves IsActiveSelf true, so that case passes without an error.
  if (IsHandedOut() && !gameObject()->IsActiveSelf() && !gameObject()->IsDestroying())
    engine::Log::Error("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!");
}

}  // namespace ZarvoGames::Economy
