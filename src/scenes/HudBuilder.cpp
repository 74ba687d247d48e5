#include "scenes/HudBuilder.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLayerView.h"
#include "scenes/BonusHudBuilder.h"
#include "scenes/HudParts.h"
#include "scenes/HudWiring.h"
#include "scenes/MarketPanelBuilder.h"
#include "scenes/PopupBuilder.h"
#include "scenes/ScreenBuilder.h"
#include "scenes/UiKit.h"
#include "views/SaveFailureBanner.h"
#include "views/TopMenuHandler.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;

namespace {

// "LEVEL n" fades from white into a warm cream, the star's colour without its weight.
constexpr Color kLevelBottom{1.0f, 0.86f, 0.52f, 1};

// Level star, "LEVEL n" caption, the progress bar with the next level at its end, and the
// level-up button that shows only while the bar is full.
void BuildLevelBar(World& w, RectTransform* hud, HudParts& parts) {
  RectTransform* group = Place(w, "LevelBar", hud, {0, 1}, {20, -34}, {520, 140});
  parts.levelBar = group;

  RectTransform* bar = Place(w, "Bar", group, {0, 0.5f}, {96, -22}, {290, 62});
  AddImage(bar, "ui/bar_back");
  RectTransform* fill = Fill(w, "Fill", bar, 7, 7, 7, 7);
  Image* fillImage = AddImage(fill, "ui/bar_fill", Image::Type::Filled);
  fillImage->SetFillMethod(Image::FillMethod::Horizontal);
  fillImage->SetFillAmount(0);
  fillImage->SetColor({0.45f, 0.86f, 0.28f, 1});
  parts.levelFill = fillImage;

  RectTransform* caption = Place(w, "LevelText", group, {0, 0.5f}, {126, 38}, {300, 56});
  parts.levelText = AddLabel(caption, "LEVEL 1", 46);
  parts.levelText->SetAlignment(TextAlign::Left);
  AddTextGradient(parts.levelText, Color::White(), kLevelBottom);

  RectTransform* star = Place(w, "Star", group, {0, 0.5f}, {0, 0}, {140, 140});
  AddImage(star, "ui/level_star");
  parts.currentLevelText = AddLabel(Fill(w, "CurrentLevel", star, 0, 10, 0, 0), "1", 54);

  RectTransform* next = Place(w, "NextLevel", bar, {1, 0.5f}, {34, 0}, {78, 78});
  AddImage(next, "ui/level_star");
  parts.nextLevelText = AddLabel(Fill(w, "Label", next, 0, 6, 0, 0), "2", 32, Color::White(), 3);

  // Hidden until the bar is full; then it bobs and sparkles to be noticed.
  RectTransform* up = Place(w, "LevelUpButton", group, {0, 0.5f}, {418, -6}, {124, 124});
  parts.levelUpButton = AddButton(up, AddImage(up, "ui/button_levelup"));
  up->gameObject()->SetActive(false);
}

void BuildMoney(World& w, RectTransform* hud, HudParts& parts) {
  RectTransform* pill = Place(w, "Money", hud, {0.5f, 1}, {230, -50}, {330, 112});
  AddImage(pill, "ui/money_pill");
  RectTransform* icon = Place(w, "Coin", pill, {0, 0.5f}, {-22, 0}, {118, 118});
  AddImage(icon, "ui/coin");
  parts.currencyIcon = icon;
  RectTransform* text = Fill(w, "Amount", pill, 96, 4, 18, 0);
  parts.moneyText = AddLabel(text, "0", 68, Color::White(), 6);
  AddTextGradient(parts.moneyText, kGoldTop, kOrange);
  parts.moneyText->SetAlignment(TextAlign::Center);
}

void BuildSettingsButton(World& w, RectTransform* hud, HudParts& parts) {
  RectTransform* rt = Place(w, "SettingsButton", hud, {1, 1}, {-22, -40}, {122, 122});
  parts.settingsButton = AddButton(rt, AddImage(rt, "ui/button_settings"));
}

// The hint that slides down from the top; hidden until something on another floor calls.
void BuildNotificationPanel(World& w, RectTransform* hud, HudParts& parts) {
  RectTransform* panel = Place(w, "NotificationPanel", hud, {0.5f, 1}, {0, HudBuilder::kNotificationHiddenY}, {640, 190});
  panel->SetPivot({0.5f, 0.5f});
  AddImage(panel, "ui/notification_panel");
  RectTransform* text = Fill(w, "Text", panel, 130, 20, 30, 20);
  Label* l = AddLabel(text, "SWIPE DOWN TO SEE\nYOUR NEW FLOOR!", 42, kBrown, 0);
  l->SetWrap(true);
  RectTransform* arrow = Place(w, "Arrow", panel, {0, 0}, {70, 60}, {96, 96});
  arrow->SetPivot({0.5f, 0.5f});
  AddImage(arrow, "ui/arrow_up");
  RectTransform* hand = Place(w, "SwipeHint", hud, {0.5f, 0.5f}, {0, 150}, {150, 150});
  AddImage(hand, "ui/swipe_hand");
  hand->gameObject()->SetActive(false);
  parts.notificationPanel = panel;
  parts.notificationArrow = arrow;
  parts.swipeHint = hand->gameObject();
  panel->gameObject()->SetActive(false);
}

// Over everything, under the top bar: shown only while the progress cannot be saved. It takes
// no touches, so the game plays on under it.
void BuildSaveFailureBanner(World& w, RectTransform* root) {
  RectTransform* rt = Place(w, "SaveFailureBanner", root, {0.5f, 1}, {0, -282}, {960, 124});
  auto* banner = rt->gameObject()->AddComponent<ZarvoGames::SaveFailureBanner>();
  RectTransform* panel = Fill(w, "Panel", rt);
  AddImage(panel, "ui/button_red")->SetRaycastTarget(false);
  banner->text = AddLabel(Fill(w, "Text", panel, 40, 14, 40, 10), "Saving failed. Retrying...", 40, Color::White(), 4);
  banner->text->SetWrap(true);
  banner->text->SetRaycastTarget(false);
  panel->gameObject()->SetActive(false);
}

}  // namespace

HudParts HudBuilder::Build(World& w, Camera* gameCamera) {
  RectTransform* root = RectTransform::Create(w, "Canvas");
  root->gameObject()->AddComponent<Canvas>();

  HudParts parts;
  parts.gameCamera = gameCamera;
  RectTransform* hud = Fill(w, "Hud", root);
  parts.hud = hud;
  // A soft dark band behind the top bar keeps it readable over any floor.
  RectTransform* band = Place(w, "TopBand", hud, {0.5f, 1}, {0, 0}, {1200, 230});
  AddImage(band, "ui/top_band");
  // The top bar, full width along the top edge; its pieces anchor to its top corners and middle.
  RectTransform* top = RectTransform::Create(w, "TopMenu", hud);
  top->SetAnchors({0, 1}, {1, 1});
  top->SetPivot({0.5f, 1});
  top->SetSizeDelta({0, 230});
  top->gameObject()->AddComponent<ZarvoGames::TopMenuHandler>();
  parts.topMenu = top;
  BuildLevelBar(w, top, parts);
  BuildMoney(w, top, parts);
  BuildSettingsButton(w, top, parts);
  // After the widgets (the floor buttons join them later), before the market panel.
  w.GetLayers().Define(kOverHudLayer, "OverHud");
  Fill(w, "WorldOverHud", root)->gameObject()->AddComponent<WorldLayerView>()->SetView(gameCamera, 1u << kOverHudLayer);
  parts.marketPanel = MarketPanelBuilder::Build(w, root, parts);
  BuildNotificationPanel(w, hud, parts);
  ScreenBuilder::Build(w, root, parts);
  BonusHudBuilder::Build(w, root, parts);
  parts.popupLayer = Fill(w, "Popups", root);
  parts.flowLayer = Fill(w, "CurrencyFlow", root);
  BuildSaveFailureBanner(w, root);
  HudWiring::Wire(w, parts);
  return parts;
}

}  // namespace pressmora
