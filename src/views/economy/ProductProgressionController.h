// A product row's evolution bar: one star per power threshold, stacked upwards, and a bar
// that fills towards the next threshold.
#pragma once
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "views/economy/ProductStar.h"

class IdleProductDetails;

namespace ZarvoGames::Economy {

class ProductProgressionController : public ZGBehaviour {
 public:
  static constexpr float kFirstStarY = 30;
  static constexpr float kStarStep = 20;
  static constexpr float kEmptyFill = 0.11f;
  static constexpr float kFullFill = 0.89f;

  engine::Template starTemplate;      // builds an object with a ProductStar
  engine::Ref<engine::Image> barImage;  // filled image
  std::vector<engine::Ref<ProductStar>> productStars;

  // Stars are made here only, when a row is bound, never on a refresh.
  void Setup(IdleProductDetails* details);
  void UpdateUI(IdleProductDetails* details);
  void Clear();
  void TurnOff();
  void TurnOn();
  bool IsShown() const;

  // The bar's fill for a level between the thresholds reached and the next one; 1 when all
  // are reached.
  static float FillFor(IdleProductDetails& details);
};

}  // namespace ZarvoGames::Economy
