// The unlock button of a locked floor. Its three looks: the level is too low (a text saying
// which level unlocks which machine, no button), the level is reached but the money is short
// (the price on a button that cannot be pressed), and both are met (the button can be pressed).
//
// The level compared is the stored one; the text names it as the level bar shows it, so the
// floor opens when the bar reads the level the text asked for. The scene binds the button's
// click to OnUnlockButtonClick.
#pragma once
#include <string>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace ZarvoGames {
class Factory;
}

namespace ZarvoGames::Economy {

class FactoryUnlockButton : public ZGBehaviour {
 public:
  engine::Ref<engine::Button> unlockButton;
  engine::Ref<Factory> factory;
  engine::Ref<engine::Label> unlockButtonText;
  engine::Ref<engine::Label> reachLevelText;  // shown instead of the button
  bool isFirstCheck = true;
  std::string secondMachineName = "Hammer Machine";  // floor 1's machine
  std::string thirdMachineName = "Twin Press";       // floor 2's machine

  // Listeners of level and money changes.
  void CheckUnlockAvailable();
  void CheckUnlockAvailable(double currentCurrency);
  // The button's click: pays the floor's price and opens it; a second press is ignored.
  void OnUnlockButtonClick();

  void Start() override;

 private:
  const std::string& ReachLevelText(int requiredLevel);
  const std::string& PriceText(double price);

  // Both texts are fixed per floor: made once, so money updates cost nothing.
  std::string reachLevelTextCache;
  int reachLevelCacheLevel = -1;
  std::string priceTextCache;
  double priceCachePrice = -1;
  bool isClicked = false;
};

}  // namespace ZarvoGames::Economy
