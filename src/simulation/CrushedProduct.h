// The flattened remains of a crushed product, carried along the belt until the disappear
// point.
#pragma once
#include <string>

#include "common/PoolableObject.h"

namespace ZarvoGames {

class CrushedProduct : public PoolableObject {
 public:
  void Init() override {}
  void CleanUp() override {}
  // Shows the remains' sprite, upright at scale 1.
  void SetUp(const std::string& crushImage);
  // Moves with the belt; returns to the pool past the disappear point.
  void FixedStep(float lineSpeed);
};

}  // namespace ZarvoGames
