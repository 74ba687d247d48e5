#include "scenes/MarketPanelBuilder.h"

#include <iterator>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/HudParts.h"
#include "scenes/UiKit.h"
#include "economy/ProductItem.h"
#include "economy/ProductMarketState.h"
#include "economy/ProductProgressionController.h"
#include "economy/ProductStar.h"
#include "engine/tween/Animator.h"
#include "game/input/ButtonHoldController.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;

namespace {

using ZarvoGames::ButtonHoldController;
using ZarvoGames::Economy::ProductItem;
using ZarvoGames::Economy::ProductMarketState;
using ZarvoGames::Economy::ProductProgressionController;
using ZarvoGames::Economy::ProductStar;

constexpr float kTabHeight = 118;

// What a row looks like in each market state: its button, its card and its picture.
struct RowLook {
  const char* button;
  Color card;
  Color picture;
  bool lock;
  bool longText = false;  // a word instead of a price: no coin; "REQUIRED LEVEL n" wraps on two lines
};

// Indexed by ProductMarketState.
constexpr RowLook kRowLooks[] = {
    {"ui/button_green", {1, 1, 1, 1}, {1, 1, 1, 1}, false},                          // Available
    {"ui/button_grey", {0.8f, 0.8f, 0.84f, 1}, {0.16f, 0.17f, 0.24f, 0.9f}, true},   // Locked
    {"ui/button_green", {1, 0.97f, 0.8f, 1}, {1, 1, 1, 1}, false},                   // Unlocked
    {"ui/button_orange", {1, 1, 1, 1}, {1, 1, 1, 1}, false},                         // NotEnoughCurrency
    {"ui/button_gold", {1, 0.93f, 0.66f, 1}, {1, 1, 1, 1}, false, true},             // Completed
    {"ui/button_red", {0.9f, 0.86f, 0.86f, 1}, {0.75f, 0.75f, 0.78f, 1}, true, true},  // UpgradeBlocked
};

GameObject* MakeStar() {
  World& w = World::Current();
  RectTransform* rt = RectTransform::Create(w, "Star");
  rt->SetAnchors({0.5f, 0}, {0.5f, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({30, 30});
  rt->SetAnchoredPosition({36, 0});  // beside the bar, on the card
  AddImage(rt, "ui/star_empty");
  auto* star = rt->gameObject()->AddComponent<ProductStar>();
  star->starFillSprite = Sprite("ui/star_fill");
  star->starEmptySprite = Sprite("ui/star_empty");
  return rt->gameObject();
}


RectTransform* BuildTab(World& w, RectTransform* panel, const char* name, const char* caption, float x,
                        GameObject*& badge) {
  RectTransform* tab = Place(w, name, panel, {0, 1}, {x, kTabHeight - 14}, {330, kTabHeight});
  Button* button = AddButton(tab, AddImage(tab, "ui/tab_off"));
  button->SetPressScale(0.96f);
  button->SetColors({Color::White(), {0.88f, 0.88f, 0.88f, 1}, Color::White()});  // a selected tab takes no taps
  AddLabel(Fill(w, "Label", tab, 10, 16, 10, 6), caption, 46);
  RectTransform* b = Place(w, "Badge", tab, {1, 1}, {14, 18}, {64, 64});
  AddImage(b, "ui/badge");
  badge = b->gameObject();
  badge->SetActive(false);
  return tab;
}

RectTransform* BuildProductScroll(World& w, RectTransform* content) {
  RectTransform* view = Fill(w, "Scroll", content, 0, 12, 0, 0);
  ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);
  // Touches between the rows still reach the scroll view.
  view->gameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 0});
  RectTransform* viewport = Fill(w, "Viewport", view, 8, 0, 8, 0);
  scroll->SetViewport(viewport);
  RectTransform* rows = RectTransform::Create(w, "Content", viewport);
  rows->SetAnchors({0, 0}, {0, 1});
  rows->SetPivot({0, 0.5f});
  rows->SetSizeDelta({0, 0});
  auto* layout = rows->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->SetSpacing(18);
  layout->SetPadding({18, 18, 14, 20});
  layout->SetControlChildSize(false, true);
  layout->SetChildForceExpand(false, true);
  rows->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  scroll->SetContent(rows);
  return rows;
}

}  // namespace

RectTransform* MarketPanelBuilder::Build(World& w, RectTransform* canvas, HudParts& parts) {
  RectTransform* panel = RectTransform::Create(w, "MarketPanel", canvas);
  panel->SetAnchors({0, 0}, {1, 0});
  panel->SetPivot({0.5f, 0});
  panel->SetSizeDelta({0, kPanelHeight});
  panel->SetAnchoredPosition({0, 0});

  RectTransform* body = Fill(w, "Body", panel, 0, 0, 0, 0);
  AddImage(body, "ui/panel_market");
  // The tabs stand on the body's top edge, drawn over it.
  parts.productsTab = BuildTab(w, panel, "ProductsTab", "PRODUCTS", 30, parts.productsBadge);
  parts.operatorsTab = BuildTab(w, panel, "OperatorsTab", "OPERATORS", 374, parts.operatorsBadge);

  parts.productsContent = Fill(w, "Products", body, 0, 0, 0, 10);
  parts.rowContent = BuildProductScroll(w, parts.productsContent);

  parts.operatorsContent = Fill(w, "Operators", body, 40, 40, 40, 40);
  Label* soon = AddLabel(Fill(w, "Soon", parts.operatorsContent), "OPERATORS ARRIVE\nWITH YOUR NEXT FLOOR", 52, kBrown, 0);
  soon->SetWrap(true);
  parts.operatorsContent->gameObject()->SetActive(false);
  return panel;
}

GameObject* MarketPanelBuilder::MakeProductRow(int index) {
  World& w = World::Current();
  RectTransform* row = RectTransform::Create(w, "ProductRow" + std::to_string(index));
  row->SetSizeDelta({kRowWidth, 0});
  row->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(kRowWidth);
  Image* card = AddImage(row, "ui/card_row");
  auto* item = row->gameObject()->AddComponent<ProductItem>();

  RectTransform* picture = Place(w, "Picture", row, {0.5f, 1}, {12, -44}, {176, 176});
  Image* pictureImage = picture->gameObject()->AddComponent<Image>();
  pictureImage->SetPreserveAspect(true);
  item->productImage = pictureImage;
  RectTransform* lock = Place(w, "Lock", picture, {0.5f, 0.5f}, {0, 0}, {96, 96});
  AddImage(lock, "ui/icon_lock");

  Label* level = AddLabel(Place(w, "Level", row, {0, 1}, {16, -8}, {150, 44}), "-", 36, UiKit::kBrown, 0);
  level->SetAlignment(TextAlign::Left);
  item->levelText = level;
  item->valueText = AddLabel(Place(w, "Value", row, {0.5f, 0}, {0, 136}, {236, 56}), "+0 $", 44,
                             {0.36f, 0.78f, 0.2f, 1}, 4);

  // The evolution bar at the row's left edge, with a star on it for every evolution.
  RectTransform* bar = Place(w, "Progression", row, {0, 1}, {14, -86}, {32, 104});
  AddImage(bar, "ui/progress_back");
  Image* barFill = AddImage(Fill(w, "Fill", bar, 5, 5, 5, 5), "ui/progress_fill", Image::Type::Filled);
  barFill->SetFillMethod(Image::FillMethod::Vertical);
  barFill->SetColor({1, 0.78f, 0.2f, 1});
  auto* progression = bar->gameObject()->AddComponent<ProductProgressionController>();
  progression->barImage = barFill;
  progression->starTemplate = MakeStar;
  item->progressionController = progression;

  RectTransform* buttonRt = Place(w, "Button", row, {0.5f, 0}, {0, 16}, {226, 112});
  Image* buttonImage = AddImage(buttonRt, "ui/button_green");
  Button* button = AddButton(buttonRt, buttonImage);
  button->SetColors({Color::White(), {0.85f, 0.85f, 0.85f, 1}, {0.92f, 0.92f, 0.92f, 1}});
  RectTransform* coin = Place(w, "Coin", buttonRt, {0, 0.5f}, {12, 5}, {58, 58});
  AddImage(coin, "ui/coin");
  RectTransform* priceRt = Fill(w, "Price", buttonRt, 62, 14, 10, 4);
  Label* price = AddLabel(priceRt, "0", 48);
  item->priceText = price;
  item->buttonHold = buttonRt->gameObject()->AddComponent<ButtonHoldController>();

  RectTransform* flash = Fill(w, "Flash", row);
  Image* flashImage = AddImage(flash, "ui/flash");
  flashImage->SetColor({1, 1, 1, 0});
  flashImage->SetRaycastTarget(false);
  item->flashImage = flashImage;

  auto* look = row->gameObject()->AddComponent<Animator>();
  Ref<GameObject> lockRef = lock->gameObject();
  Ref<GameObject> coinRef = coin->gameObject();
  for (int s = 0; s < static_cast<int>(std::size(kRowLooks)); ++s) {
    const RowLook& l = kRowLooks[s];
    look->AddState(ProductItem::StateParameter, s, [&l, card, pictureImage, buttonImage, price, priceRt, lockRef, coinRef] {
      buttonImage->SetSprite(Sprite(l.button));
      price->SetFontSize(l.longText ? 34 : 48);
      price->SetWrap(l.longText);
      priceRt->SetOffsetMin({l.longText ? 10.0f : 62.0f, 14});
      if (GameObject* g = coinRef.Get()) g->SetActive(!l.longText);
      card->SetColor(l.card);
      pictureImage->SetColor(l.picture);
      if (GameObject* g = lockRef.Get()) g->SetActive(l.lock);
    });
  }
  return row->gameObject();
}

}  // namespace pressmora
