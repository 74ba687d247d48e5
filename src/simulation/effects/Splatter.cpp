/*
 * Sets the look of a stain through its renderer and runs its growth and its fade as routines. Each
 * routine notes the loan number when it begins and compares it after each wait, so a routine of an
 * earlier loan ends without touching the new one. FadeOut finishes by handing the stain back,
 * while FadeIn leaves it lent.
 */
#include "simulation/effects/Splatter.h"

#include <algorithm>

#include "common/TimeManager.h"
#include "engine/core/Transform.h"

namespace ZarvoGames::Splatter {

void Splatter::SetSprite(std::string_view sprite) {
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(sprite);
}

void Splatter::SetColor(engine::Color color) {
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetColor(color);
}

engine::Color Splatter::GetColor() const {
  const engine::SpriteRenderer* r = spriteRenderer.Get();
  return r ? r->GetColor() : engine::Color::White();
}

// Both routines run on the system; the stain may be returned, re-lent or destroyed in between,
// so each resumption checks that it is still this loan of a living stain.
engine::Routine Splatter::FadeIn(float fadeDuration, engine::Vec3 initialScale, engine::Vec3 endScale) {
  engine::Ref<Splatter> self = this;
  const uint32_t loan = loan_;
  float t = 0;
  // A duration of zero or less skips the loop and its division, and the end scale is set at once.
  while (t < 1 && fadeDuration > 0) {
    t += TimeManager::DeltaTime() / fadeDuration;
    self->transform()->SetLocalScale(engine::Vec3::Lerp(initialScale, endScale, std::min(t, 1.0f)));
    co_await engine::NextFrame();
    // The null test must come first, because the other two read through self.
    if (!self || self->loan_ != loan || !self->IsHandedOut()) co_return;
  }
  self->transform()->SetLocalScale(endScale);
}

engine::Routine Splatter::FadeOut(float fadeOutStartDelay, float fadeOutDuration) {
  engine::Ref<Splatter> self = this;
  const uint32_t loan = loan_;
  co_await engine::WaitForSeconds(fadeOutStartDelay);
  if (!self || self->loan_ != loan || !self->IsHandedOut()) co_return;
  // Read after the delay, so the fade starts from the colour the stain has by then.
  const engine::Color start = self->GetColor();
  const engine::Color end{start.r, start.g, start.b, 0};
  float t = 0;
  while (t < 1 && fadeOutDuration > 0) {
    t += TimeManager::DeltaTime() / fadeOutDuration;
    self->SetColor(engine::Color::Lerp(start, end, std::min(t, 1.0f)));
    co_await engine::NextFrame();
    if (!self || self->loan_ != loan || !self->IsHandedOut()) co_return;
  }
  self->SetColor(end);
  self->Deactivate();
}

}  // namespace ZarvoGames::Splatter
