/*
 * Resets the remains for another use and slides them in local space by line speed times the fixed
 * step, until they pass the configured point.
 */
#include "simulation/CrushedProduct.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "model/GameSettings.h"

namespace ZarvoGames {

void CrushedProduct::SetUp(const std::string& crushImage) {
  // An empty or unknown image name leaves the sprite from the previous use in place.
  if (engine::SpriteRenderer* renderer = spriteRenderer(); renderer && !crushImage.empty())
    if (const engine::Sprite* sprite = world().Service<engine::SpriteLibrary>().Get(crushImage))
      renderer->SetSprite(sprite);
  transform()->SetLocalScale({1, 1, 1});
  transform()->SetLocalEulerAngles({0, 0, 0});
}

void CrushedProduct::FixedStep(float lineSpeed) {
  engine::Vec3 p = transform()->GetLocalPosition();
  p.x += engine::Time::FixedDeltaTime() * lineSpeed;
  transform()->SetLocalPosition(p);
  if (p.x > GameSettings::Current().CrushedItemsDisappearPoint) Deactivate();
}

}  // namespace ZarvoGames
