// One star of a product row's evolution bar: filled once its threshold is reached.
#pragma once
#include "common/ZGBehaviour.h"

namespace engine {
struct Sprite;
}

namespace ZarvoGames::Economy {

class ProductStar : public ZGBehaviour {
 public:
  const engine::Sprite* starFillSprite = nullptr;
  const engine::Sprite* starEmptySprite = nullptr;

  // The anchored height; the horizontal place stays.
  void SetRectY(float y);
  void UpdateStar(bool isCompleted);
  bool IsFilled() const { return isFilled; }

 private:
  bool isFilled = false;
};

}  // namespace ZarvoGames::Economy
