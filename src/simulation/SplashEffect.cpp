/*
 * Dresses a pooled splash and moves it with the belt. SetUp picks the look after the owner has
 * placed the splash, FixedStep then shifts it by the line speed on each physics step, and passing
 * the disappear point deactivates it. Tweens are stopped both in Init and in CleanUp, so none
 * carries over from one use to the next.
 */
#include "simulation/SplashEffect.h"

#include "common/ZarvoExtensionMethods.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Random.h"
#include "engine/tween/Tweener.h"
#include "model/GameSettings.h"

namespace ZarvoGames {

void SplashEffect::Init() { StopTweens(); }
void SplashEffect::CleanUp() { StopTweens(); }

void SplashEffect::StopTweens() {
  if (auto* tweens = world().FindService<engine::Tweener>()) {
    tweens->KillTarget(gameObject());
    // Tweens may be keyed to the object or to its renderer, so both targets are cleared.
    if (engine::SpriteRenderer* renderer = spriteRenderer()) tweens->KillTarget(renderer);
  }
}

void SplashEffect::SetUp(engine::Color color, int zOrder) {
  engine::SpriteRenderer* renderer = spriteRenderer();
  if (const std::string* name = ZarvoExtensionMethods::PickRandom(splashSprites); name && renderer)
    if (const engine::Sprite* sprite = world().Service<engine::SpriteLibrary>().Get(*name)) renderer->SetSprite(sprite);
  randomAlpha = world().Service<engine::Random>().Range(40.0f, 70.0f) / 100.0f;
  if (renderer) renderer->SetColor(color.WithAlpha(randomAlpha));
  engine::Vec3 p = transform()->GetPosition();
  transform()->SetPosition({p.x, p.y, static_cast<float>(zOrder)});
}

void SplashEffect::FixedStep(float lineSpeed) {
  engine::Vec3 p = transform()->GetPosition();
  p.x += engine::Time::FixedDeltaTime() * lineSpeed;
  transform()->SetPosition(p);
  // Movement is in world x but the limit is compared with local x, so the disappear point is
  // measured from the parent. Deactivating comes last because it ends this use of the splash.
  if (transform()->GetLocalPosition().x > GameSettings::Current().CrushedItemsDisappearPoint) Deactivate();
}

}  // namespace ZarvoGames
