// The evolution tiers of a product, tier 0 first. A list shorter than the thresholds + 1
// lets its last entry serve every higher tier.
#pragma once
#include <vector>

#include "model/economy/ProductDetail.h"

class ObjectDetail {
 public:
  std::vector<ProductDetail> SpriteDetails;
};
