// The products of one floor, in market order.
#pragma once
#include <vector>

#include "model/economy/IdleProductDetails.h"

class FactoryProducts {
 public:
  std::vector<IdleProductDetails> ProductsForFactory;
};
