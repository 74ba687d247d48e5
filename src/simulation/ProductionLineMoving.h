// A floor's conveyor: a belt whose surface effector carries the free products, a scrolling
// top strip and gears for the look, and the crush leftovers riding along. It stands still
// while a product is caught under the machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SpriteDetail;

namespace engine {
class SurfaceEffector2D;
}

namespace ZarvoGames {

class CrushedProduct;
class Factory;
class GearRotator;
class PoolableObject;
class SplashEffect;

class ProductionLineMoving : public ZGBehaviour {
 public:
  static constexpr int kSplashesPerCrush = 3;

  engine::Ref<engine::Transform> ProductionLineTransform;  // its world y is the belt's height
  engine::Ref<engine::Transform> topLine;                  // shifted to look moving
  engine::Ref<engine::SurfaceEffector2D> surfaceEffector;
  std::vector<engine::Ref<GearRotator>> gears;
  engine::Ref<Factory> factory;
  std::vector<engine::Ref<CrushedProduct>> CrushedProducts;
  std::vector<engine::Ref<SplashEffect>> SplashEffects;
  float xRepeat = 1.19f;  // period of the top strip's shift
  int32_t LineStuckCount = 0;  // caught minus crushed; can fall below 0 after explosions

  float Timer() const { return timer; }
  // 0 while a product is caught (count above 0), else the floor's line speed.
  float GetLineSpeed();
  // Leaves the crushed remains on the belt at position.
  void CrushEffect(const std::string& crushImage, engine::Vec3 position);
  // Leaves three splashes within half a unit of position, each in its own gradient colour.
  void LeaveSplashOnProductLine(const SpriteDetail& spriteDetail, engine::Vec3 position);

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void OnLeftoverReturned(PoolableObject* pooled);
  engine::Transform* LeftoverParent() { return transform()->GetParent(); }

  float timer = 0;
};

}  // namespace ZarvoGames
