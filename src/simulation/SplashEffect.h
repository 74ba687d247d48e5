// A coloured splash left on the belt by a crush, carried along until the disappear point.
#pragma once
#include <string>
#include <vector>

#include "common/PoolableObject.h"
#include "engine/core/Math.h"

namespace ZarvoGames {

class SplashEffect : public PoolableObject {
 public:
  std::vector<std::string> splashSprites;  // one is drawn per splash
  float randomAlpha = 0;                   // the splash's opacity, 0.40..0.70

  void Init() override;
  void CleanUp() override;
  // A random sprite, the colour at a random opacity, and world z = zOrder.
  void SetUp(engine::Color color, int zOrder);
  void FixedStep(float lineSpeed);

 private:
  void StopTweens();
};

}  // namespace ZarvoGames
