// The developer panel, a popup for testers: sets the player's level and money, maxes or resets
// every product and machine upgrade, starts a boost, gives the game a plain background colour,
// wipes the saved game and shows the app's version. Every action is DeveloperActions', which
// the developer commands of the command line and of scripts run too.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "views/PopupBase.h"

class IdleProductDetails;

namespace ZarvoGames {
class ZGInputField;
}

namespace ZarvoGames::Developer {

class ColorSwatchPicker;
class OptionStepper;

class DeveloperPanelHandler : public Popup::PopupBase {
 public:
  // Scene set-up.
  engine::Ref<engine::Label> versionText;  // its text holds {0}, replaced by the version
  engine::Ref<ColorSwatchPicker> ColorPicker;
  engine::Ref<ZGInputField> levelInput, moneyInput;
  engine::Ref<OptionStepper> productDropdown;

  // Chosen in the panel.
  double customMoney = 0;
  int customLevel = 0;
  bool changeBG = false, productOverride = false;
  engine::Color tempColor = engine::Color::Black(), bgColor = engine::Color::Black();
  int productOverrideIndex = 0;
  // The product chosen for override when the settings were applied; nothing reads it yet.
  static IdleProductDetails* ProductDetailOverride;

  void OnDropDownValueChange(int value) { productOverrideIndex = value; }
  void OnColorPickerChange(bool option) { changeBG = option; }
  void OnProductOverrideChange(bool option) { productOverride = option; }
  void OnColorPickerSaveTap() { bgColor = tempColor; }
  void OnMaxAllProductsTap();
  void OnMaxMachineTap();
  void OnResetProductsTap();
  void OnResetMachineTap();
  // Applies the typed level and money (an empty field changes nothing; one that is no number
  // is left alone and logged), the background choice and the product override; then closes.
  void OnApplySettings();
  void OnFrenzyTap();
  void OnZarvoFloodTap();
  void OnResetSaveData();

  void Start() override;
};

}  // namespace ZarvoGames::Developer
