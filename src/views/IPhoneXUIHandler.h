// Keeps a UI rectangle clear of the rounded corners and notches of tall screens.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames {

class IPhoneXUIHandler : public ZGBehaviour {
 public:
  float topOffset = 70;
  float bottomOffset = 50;

  void Start() override;
  // Insets the rectangle when the screen is taller than 2:1.
  void Apply(bool isTallScreen);
};

}  // namespace ZarvoGames
