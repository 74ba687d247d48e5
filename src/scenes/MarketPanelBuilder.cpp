/*
 * Builds the market panel with its two tabs and scroll views, and makes the product and machine
 * cards that fill them. Build runs once and stores the pieces in HudParts, from which HudWiring
 * attaches the behaviour and registers the two row functions as templates. Each row function
 * returns a card without a parent, its item component already pointing at the labels, images and
 * hold button. The changing looks sit in the card's Animator, one callback per market state, so an
 * item switches its look through a state parameter instead of touching the widgets.
 */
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
#include "scenes/EvolvePopupBuilder.h"
#include "scenes/HudParts.h"
#include "scenes/UiKit.h"
#include "views/economy/MachineUpgradeItem.h"
#include "model/economy/MachineUpgradeState.h"
#include "views/economy/ProductItem.h"
#include "model/economy/ProductMarketState.h"
#include "views/economy/ProductProgressionController.h"
#include "views/economy/ProductStar.h"
#include "engine/tween/Animator.h"
#include "simulation/input/ButtonHoldController.h"

namespace pressmora {

using namespace engine;
using namespace UiKit;

namespace {

using ZarvoGames::ButtonHoldController;
using ZarvoGames::Economy::MachineUpgradeItem;
using ZarvoGames::Economy::MachineUpgradeState;
using ZarvoGames::Economy::ProductItem;
using ZarvoGames::Economy::ProductMarketState;
using ZarvoGames::Economy::ProductProgressionController;
using ZarvoGames::Economy::ProductStar;

// Used for both the size and the lift of the tabs, so a new height still leaves the same overlap
// with the panel.
constexpr float kTabHeight = 118;

// What a row looks like in each market state: its button, its card and its picture.
struct RowLook {
  const char* button;
  Color card;
  // The Locked entry tints the picture nearly black, so the product shows as little more than a
  // silhouette.
  Color picture;
  // Shows the padlock over the picture; set for Locked and UpgradeBlocked.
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

// A row's price button: the state's sprite, a coin and the price, or a word on two lines
// ("COMPLETED", "REQUIRED LEVEL n") without the coin.
struct PriceButton {
  // The struct is copied by value into the animator callbacks of the row. The plain pointers refer
  // to parts of that same row, which also owns the Animator, while the coin is held by Ref and
  // checked before use.
  Image* face;
  Label* price;
  RectTransform* priceRect;
  Ref<GameObject> coin;
  ButtonHoldController* hold;
  Button* button;

  // Sets every property that differs between the two forms, so the result does not depend on which
  // state was shown before.
  void Show(const char* sprite, bool word) const {
    face->SetSprite(Sprite(sprite));
    price->SetFontSize(word ? 34 : 48);
    price->SetWrap(word);
    // A price starts at 62, beside the coin, and a word at 10, since the coin is hidden then. With
    // the right inset of 10 on a 226 wide button, that leaves 154 for a price and 206 for a word.
    priceRect->SetOffsetMin({word ? 10.0f : 62.0f, 14});
    if (GameObject* g = coin.Get()) g->SetActive(!word);
  }
};

// Shared by both kinds of row. It starts in the price form, with the same insets and font size
// that Show sets when word is false.
PriceButton MakePriceButton(World& w, RectTransform* row) {
  RectTransform* rt = Place(w, "Button", row, {0.5f, 0}, {0, 16}, {226, 112});
  Image* face = AddImage(rt, "ui/button_green");
  Button* button = AddButton(rt, face);
  button->SetColors({Color::White(), {0.85f, 0.85f, 0.85f, 1}, {0.92f, 0.92f, 0.92f, 1}});
  RectTransform* coin = Place(w, "Coin", rt, {0, 0.5f}, {12, 5}, {58, 58});
  AddImage(coin, "ui/coin");
  RectTransform* priceRect = Fill(w, "Price", rt, 62, 14, 10, 4);
  Label* price = AddLabel(priceRect, "0", 48);
  // The values are matched to the fields of PriceButton by position, so reordering the struct
  // means reordering this list too.
  return {face, price, priceRect, coin->gameObject(), rt->gameObject()->AddComponent<ButtonHoldController>(), button};
}

// The white flash over a row when it is tapped.
Image* MakeFlash(World& w, RectTransform* row) {
  Image* flash = AddImage(Fill(w, "Flash", row), "ui/flash");
  // Starts fully transparent; the row's item gets the image and can raise its alpha for a flash.
  flash->SetColor({1, 1, 1, 0});
  // The flash covers the whole row and is created after the button, so it would swallow the
  // button's touches if it were a raycast target.
  flash->SetRaycastTarget(false);
  return flash;
}

// Indexed by MachineUpgradeState.
constexpr const char* kMachineButtons[] = {"ui/button_green", "ui/button_orange", "ui/button_gold", "ui/button_red"};

// Takes no arguments because it is handed over as a factory, the starTemplate of the progression
// controller, so it finds the world through World::Current. The star comes back without a parent.
GameObject* MakeStar() {
  World& w = World::Current();
  RectTransform* rt = RectTransform::Create(w, "Star");
  rt->SetAnchors({0.5f, 0}, {0.5f, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({30, 30});
  // The anchor is the bottom middle of the parent. On the 32 wide bar the right edge is 16 from
  // the middle and the 30 wide star covers 21 to 51, which leaves a gap of 5.
  rt->SetAnchoredPosition({36, 0});  // beside the bar, on the card
  AddImage(rt, "ui/star_empty");
  auto* star = rt->gameObject()->AddComponent<ProductStar>();
  star->starFillSprite = Sprite("ui/star_fill");
  star->starEmptySprite = Sprite("ui/star_empty");
  return rt->gameObject();
}


// Returns the tab and passes its badge out through the last parameter. The badge starts hidden,
// and HudWiring later puts a NotificationIcon on it.
RectTransform* BuildTab(World& w, RectTransform* panel, const char* name, const char* caption, float x,
                        GameObject*& badge) {
  // The lift is the tab height less 14, so 104: the tab stands above the panel with its lowest 14
  // units overlapping the edge.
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

// Used for the products and the machines alike. Returns the innermost object, the one the rows are
// added to; HudWiring climbs two parents from it to find the ScrollRect, so the Scroll, Viewport,
// Content nesting has to stay.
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
  // Anchored to the viewport's left edge and stretched over its height. With the pivot on the left
  // too, the content grows to the right as rows are added and the first card keeps its place.
  rows->SetAnchors({0, 0}, {0, 1});
  rows->SetPivot({0, 0.5f});
  rows->SetSizeDelta({0, 0});
  auto* layout = rows->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->SetSpacing(18);
  layout->SetPadding({18, 18, 14, 20});
  // The layout sets the height of the rows but not their width, which is why the rows are created
  // with a width of their own and a height of 0.
  layout->SetControlChildSize(false, true);
  layout->SetChildForceExpand(false, true);
  // Without the fitter the content would keep its width of 0 and there would be nothing to scroll.
  // Its width follows the rows and the gaps between them, so three rows bring two gaps of 18.
  rows->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  scroll->SetContent(rows);
  return rows;
}

}  // namespace

// The panel spans the canvas's bottom edge and is left at height 0; HudWiring gives its handler
// the hidden height. The body is created before the tabs because later siblings are drawn on top.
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
  // The first tab runs from 30 to 360, so starting at 374 leaves a gap of 14. A wider tab needs a
  // new offset here.
  parts.operatorsTab = BuildTab(w, panel, "OperatorsTab", "OPERATORS", 374, parts.operatorsBadge);

  parts.productsContent = Fill(w, "Products", body, 0, 0, 0, 10);
  parts.rowContent = BuildProductScroll(w, parts.productsContent);

  parts.operatorsContent = Fill(w, "Operators", body, 0, 0, 0, 10);
  parts.machineRowContent = BuildProductScroll(w, parts.operatorsContent);  // the machine market hides it at start
  return panel;
}

// The index goes only into the object's name; which product the card shows is not decided here.
GameObject* MarketPanelBuilder::MakeProductRow(int index) {
  World& w = World::Current();
  RectTransform* row = RectTransform::Create(w, "ProductRow" + std::to_string(index));
  // The width is given both as the row's own size and as its preferred width, so the layout gets
  // the same value whichever it reads.
  row->SetSizeDelta({kRowWidth, 0});
  row->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(kRowWidth);
  Image* card = AddImage(row, "ui/card_row");
  auto* item = row->gameObject()->AddComponent<ProductItem>();
  item->evolvePopup = EvolvePopupBuilder::Template();
  // The popup template comes with its own initialiser, so the item can fill the popup without this
  // builder taking part.
  item->initEvolvePopup = &EvolvePopupBuilder::InitFor;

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

  // Kept as a local value and copied into each state callback below.
  const PriceButton priceButton = MakePriceButton(w, row);
  item->priceText = priceButton.price;
  item->buttonHold = priceButton.hold;
  item->flashImage = MakeFlash(w, row);

  auto* look = row->gameObject()->AddComponent<Animator>();
  Ref<GameObject> lockRef = lock->gameObject();
  // The loop number is used directly as the state value, so kRowLooks must keep the order of
  // ProductMarketState and have an entry for every state. State 1, Locked, gives a grey button
  // with coin and price and the padlock; state 5, UpgradeBlocked, gives a red button with a
  // wrapped word, no coin and the padlock.
  for (int s = 0; s < static_cast<int>(std::size(kRowLooks)); ++s) {
    const RowLook& l = kRowLooks[s];
    // Capturing the look by reference is fine after the loop ends, because it refers to an element
    // of the constant table at namespace scope, which lives as long as the program.
    look->AddState(ProductItem::StateParameter, s, [&l, card, pictureImage, priceButton, lockRef] {
      priceButton.Show(l.button, l.longText);
      card->SetColor(l.card);
      pictureImage->SetColor(l.picture);
      if (GameObject* g = lockRef.Get()) g->SetActive(l.lock);
    });
  }
  return row->gameObject();
}

// Follows MakeProductRow, but the states change only the price button: the card and picture keep
// their colours, and there is no padlock or evolution bar.
GameObject* MarketPanelBuilder::MakeMachineRow(int index) {
  World& w = World::Current();
  RectTransform* row = RectTransform::Create(w, "MachineRow" + std::to_string(index));
  row->SetSizeDelta({kRowWidth, 0});
  row->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(kRowWidth);
  AddImage(row, "ui/card_row");
  auto* item = row->gameObject()->AddComponent<MachineUpgradeItem>();

  // Narrower than the row: the card's rim takes the rest.
  Label* header = AddLabel(Place(w, "Header", row, {0.5f, 1}, {0, -12}, {214, 80}), "", 38, UiKit::kBrown, 0);
  header->SetWrap(true);
  item->headerText = header;
  RectTransform* picture = Place(w, "Picture", row, {0.5f, 1}, {0, -92}, {170, 150});
  Image* pictureImage = picture->gameObject()->AddComponent<Image>();
  pictureImage->SetPreserveAspect(true);
  item->productImage = pictureImage;
  item->levelText = AddLabel(Place(w, "Level", row, {0.5f, 0}, {0, 136}, {236, 56}), "L 1", 44,
                             {0.3f, 0.62f, 0.95f, 1}, 4);

  const PriceButton priceButton = MakePriceButton(w, row);
  item->priceText = priceButton.price;
  item->buttonHold = priceButton.hold;
  // The item gets the Button as well as the hold controller on the same object; product rows pass
  // on only the hold controller.
  item->upgradeButton = priceButton.button;
  item->flashImage = MakeFlash(w, row);

  auto* look = row->gameObject()->AddComponent<Animator>();
  for (int s = 0; s < static_cast<int>(std::size(kMachineButtons)); ++s) {
    // The table holds only sprites, so the states that show a word are named here. A new state
    // with text instead of a price has to be added to this test, or it keeps the coin and the
    // large unwrapped font.
    const bool word = s == static_cast<int>(MachineUpgradeState::Completed) ||
                      s == static_cast<int>(MachineUpgradeState::UpgradeBlocked);
    const char* sprite = kMachineButtons[s];
    // The sprite name is a string literal from the table, so copying the pointer into the callback
    // is enough.
    look->AddState(MachineUpgradeItem::StateParameter, s, [sprite, word, priceButton] { priceButton.Show(sprite, word); });
  }
  return row->gameObject();
}

}  // namespace pressmora
