// The products of every floor (index = floor number). The lists are built once at load and
// never resized, so other objects may keep references to their items.
#pragma once
#include <string>
#include <vector>

#include "model/economy/FactoryProducts.h"

class ProductABSetup {
 public:
  std::string VersionKey;
  std::vector<FactoryProducts> ProductsForFactory;
};
