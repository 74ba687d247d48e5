// The consent popup: the player must tick both boxes (over fifteen, accepts the terms) before
// OK closes it, and closing it is what settles consent, so a tap outside never closes it.
// OK tapped too early shows the warning.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "views/PopupBase.h"

namespace engine {
class Button;
class Image;
class Label;
struct Sprite;
}  // namespace engine

namespace ZarvoGames {
class CustomUIToggle;
}

namespace ZarvoGames::Popup {

class PopupGDPR : public PopupBase {
 public:
  // Set in the scene. The two texts hold {0}, filled with applicationName.
  engine::Ref<engine::Label> contentText;
  engine::Ref<engine::Label> headerText;
  engine::Ref<engine::Button> okButton;
  engine::Ref<CustomUIToggle> overFifteenToggle;
  engine::Ref<CustomUIToggle> consentConfirmToggle;
  engine::Ref<engine::GameObject> warningText;
  const engine::Sprite* buttonEnabledSprite = nullptr;
  const engine::Sprite* buttonDisabledSprite = nullptr;
  std::string applicationName;

  bool isOverFifteen = false;
  bool isConsentGiven = false;

  void OnOkButtonTap();
  // "{0}" in text replaced by value, every time it stands there.
  static std::string FormatText(std::string_view text, std::string_view value);

  void OnPreInit() override;

 private:
  void EvaluateButton();
};

}  // namespace ZarvoGames::Popup
