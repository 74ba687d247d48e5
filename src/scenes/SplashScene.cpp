#include "scenes/SplashScene.h"

#include "engine/core/World.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "scenes/FrameworkPopupBuilder.h"
#include "scenes/UiKit.h"
#include "simulation/LoadingGearRotator.h"
#include "views/PopupManager.h"
#include "views/SplashScreenHandler.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;
using namespace ZarvoGames;

namespace {

constexpr int kPopupCanvasOrder = 10;  // over the splash

// A canvas of its own over the splash, for the popups shown before the game is there. Its
// manager is a singleton and so stays with the kept scene; the splash takes it down itself.
GameObject* BuildPopupLayer(World& w) {
  RectTransform* root = RectTransform::Create(w, "SplashPopups");
  root->gameObject()->AddComponent<Canvas>()->SetSortOrder(kPopupCanvasOrder);
  auto* popups = root->gameObject()->AddComponent<Popup::PopupManager>();
  FrameworkPopupBuilder::Options options;
  options.blurGame = false;
  options.applicationName = Framework::ZarvoFramework::Settings().ApplicationName;
  popups->popupTemplates = {FrameworkPopupBuilder::Loading(options), FrameworkPopupBuilder::Consent(options)};
  return root->gameObject();
}

void BuildScreen(World& w, RectTransform* root) {
  AddImage(Fill(w, "Background", root), "splash/background");
  Tweener& tweens = w.Service<Tweener>();

  // The press, a little above the middle, breathing as if about to come down.
  RectTransform* logo = Place(w, "Logo", root, {0.5f, 0.5f}, {0, 0}, {720, 640});
  logo->SetPivot({0.5f, 0.05f});  // squashes on its base
  logo->SetAnchoredPosition({0, -120});
  AddImage(logo, "splash/logo");
  tweens.DOScale(logo->transform(), Vec3{1.04f, 0.97f, 1}, 0.6f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(logo->gameObject());

  RectTransform* title = Place(w, "Title", root, {0.5f, 0.5f}, {0, 660}, {900, 190});
  AddImage(title, "ui/ribbon_title");
  AddTextGradient(AddLabel(Fill(w, "Label", title, 70, 44, 70, 16), "PRESSMORA", 116, Color::White(), 9), kGoldTop,
                  kOrange);
  AddLabel(Place(w, "Tagline", root, {0.5f, 0.5f}, {0, 500}, {900, 90}), "CRUSH IT. CASH IT.", 62, kCream, 6);

  // Loading, on the factory floor at the bottom.
  RectTransform* gear = Place(w, "Gear", root, {0.5f, 0}, {0, 0}, {150, 150});
  gear->SetPivot({0.5f, 0.5f});  // it turns about its middle
  gear->SetAnchoredPosition({-215, 250});
  AddImage(gear, "game/gear");
  gear->gameObject()->AddComponent<LoadingGearRotator>()->RotateSpeed = -0.5f;
  Label* loading = AddLabel(Place(w, "Loading", root, {0.5f, 0}, {70, 200}, {420, 100}), "LOADING...", 66,
                            Color::White(), 7);
  loading->SetAlignment(TextAlign::Left);
}

}  // namespace

void SplashScene::Build(World& w) {
  GameObject* popups = BuildPopupLayer(w);
  RectTransform* root = RectTransform::Create(w, "SplashCanvas");
  root->gameObject()->AddComponent<Canvas>();
  BuildScreen(w, root);
  // Last: its Awake starts the chain, which may show the consent popup at once.
  auto* handler = root->gameObject()->AddComponent<SplashScreenHandler>();
  handler->ownPopupLayer = popups;
}

}  // namespace pressmora
