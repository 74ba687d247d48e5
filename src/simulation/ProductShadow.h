// The shadow under a product on the line; pooled, placed by its product every physics step.
#pragma once
#include "common/PoolableObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace ZarvoGames {

class ProductShadow : public PoolableObject {
 public:
  void Init() override {}
  void CleanUp() override {}
  // Local scale = the product's half sizes; world position = on the line under it.
  void CalculateShadow(engine::Vec3 productBounds, engine::Vec3 productPosition) {
    transform()->SetLocalScale(productBounds);
    transform()->SetPosition(productPosition);
  }
};

}  // namespace ZarvoGames
