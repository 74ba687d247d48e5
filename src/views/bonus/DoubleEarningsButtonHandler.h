// The always-present offer of doubled earnings: "GET {0} min BOOST!" for the next period of the
// chain, with the video look while a rewarded video is ready and a greyed look while none is.
// It hides during the tutorial and once the chain is complete, until the period ends.
#pragma once
#include <string>

#include "common/ZGBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class LayoutElement;
class Sprite;
}  // namespace engine

namespace ZarvoGames::Bonus {

class DoubleEarningsButtonHandler : public ZGBehaviour {
 public:
  static constexpr const char* kTextTemplate = "GET {0} min BOOST!";

  // Set in the scene.
  engine::Ref<engine::GameObject> buttonContent;
  engine::Ref<engine::Label> buttonText;
  engine::Ref<engine::Image> buttonBackground;
  engine::Ref<engine::Image> watchAdIcon;
  const engine::Sprite* buttonAvailableBackground = nullptr;
  const engine::Sprite* buttonUnavailableBackground = nullptr;
  const engine::Sprite* watchAdAvailable = nullptr;
  const engine::Sprite* watchAdUnavailable = nullptr;
  engine::Color textColorAvailable = engine::Color::White();
  engine::Color textColorUnavailable{0.85f, 0.85f, 0.85f, 1};
  engine::Ref<engine::Button> button;
  engine::Ref<engine::ParticleSystem> particles;
  engine::Ref<engine::LayoutElement> layout;  // its height closes when the button hides

  void OnButtonClick();
  bool IsButtonHidden() const { return isButtonHidden; }
  // "GET 5 min BOOST!" for 300 s.
  static std::string OfferText(int seconds);

  void Start() override;

 private:
  void Hide();
  void Show();
  void SetAvailability(bool available);
  void UpdateVisibility();

  float defaultHeight = 0;
  bool isButtonHidden = false;
  bool isTutorialInProgress = false;
};

}  // namespace ZarvoGames::Bonus
