// A product market built in code: the player data, the event hub, the market manager with
// the floors' products, a factory manager without floors (so no floor counts as locked), the
// panel container, and a product tab whose rows come from a small row template.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ObjectPooler.h"
#include "economy/FloorMarketHandler.h"
#include "economy/MarketHandler.h"
#include "economy/MarketManager.h"
#include "economy/ProductItem.h"
#include "economy/ProductProgressionController.h"
#include "economy/ProductStar.h"
#include "economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ZarvoFramework.h"
#include "game/EventDelegateManager.h"
#include "game/FactoryManager.h"
#include "game/input/ButtonHoldController.h"
#include "game/sound/SoundManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/NotificationIcon.h"
#include "ui/PopupManager.h"

namespace market_test {

using namespace engine;
using namespace ZarvoGames;
using namespace ZarvoGames::Economy;

// Price 100 × 1.1^(level + 1) rounded up (100, 111, 122, ...), power 100 + 100 × level.
struct ProductSpec {
  // Left empty, the key is filled in by Build from the floor and the position, such as p0_1 for
  // the second product of the first floor.
  std::string key{};
  // A level of -1 gives the power 1.1^0 and so the plain price. The next is 111 rather than 110
  // because 1.1 has no exact binary form and the product lands just above 110 before it is rounded
  // up.
  double price = 100;
  int level = -1;
  std::vector<int> thresholds{};
  std::vector<BlockUpgradeDetails> blocks{};
  int tiers = 1;
};

inline IdleProductDetails MakeProduct(const ProductSpec& spec) {
  auto setup = std::make_shared<ProductSetup>();
  setup->SaveKey = spec.key;
  setup->DefaultLevel = spec.level;
  setup->PriceBaseValue = spec.price;
  setup->PowerMultiplierLevels = spec.thresholds;
  setup->BlockUpgradeDetails = spec.blocks;
  setup->ObjectDetail = std::make_shared<ObjectDetail>();
  for (int t = 0; t < spec.tiers; ++t) {
    ProductDetail d;
    // With the key p0_0 and two tiers the names are p0_0_tier0 and p0_0_tier1, so a sprite's name
    // tells which product and tier it belongs to.
    d.SpriteDetails.push_back(SpriteDetail{spec.key + "_tier" + std::to_string(t), {}, {}});
    setup->ObjectDetail->SpriteDetails.push_back(d);
  }
  return IdleProductDetails(setup);
}

// The parts of a row a test reads.
struct RowParts {
  // Plain pointers into the row's objects: they hold only while the row lives, so fetch them again
  // after rows are rebuilt.
  Label* price;
  Label* level;
  Label* value;
  Button* button;
  ProductProgressionController* progression;
  Animator* animator;
};

// The lambda looks up the current world when it is called, so one template can build stars later
// and in whichever world is then current.
inline Template StarTemplate() {
  return [] {
    RectTransform* star = RectTransform::Create(World::Current(), "Star");
    star->gameObject()->AddComponent<Image>();
    star->gameObject()->AddComponent<ProductStar>();
    return star->gameObject();
  };
}

// Builds a whole row under one root and wires ProductItem's fields. ButtonHoldController shares
// the object of the Button, and the bar's image that of the progression controller. The star
// template is handed on as a callable, so building the row itself makes no star here.
inline Template RowTemplate() {
  return [] {
    World& w = World::Current();
    RectTransform* root = RectTransform::Create(w, "ProductRow");
    root->gameObject()->AddComponent<Animator>();
    auto* item = root->gameObject()->AddComponent<ProductItem>();
    auto label = [&](const char* name) {
      return RectTransform::Create(w, name, root)->gameObject()->AddComponent<Label>();
    };
    item->priceText = label("Price");
    item->levelText = label("Level");
    item->valueText = label("Value");
    item->productImage = RectTransform::Create(w, "Picture", root)->gameObject()->AddComponent<Image>();
    item->flashImage = RectTransform::Create(w, "Flash", root)->gameObject()->AddComponent<Image>();
    GameObject* button = RectTransform::Create(w, "Button", root)->gameObject();
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    item->buttonHold = button->AddComponent<ButtonHoldController>();
    GameObject* bar = RectTransform::Create(w, "Progression", root)->gameObject();
    auto* progression = bar->AddComponent<ProductProgressionController>();
    progression->barImage = bar->AddComponent<Image>();
    progression->starTemplate = StarTemplate();
    item->progressionController = progression;
    return root->gameObject();
  };
}

class MarketTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // Filled before Build: the products of each floor.
  std::vector<std::vector<ProductSpec>> products{{}};
  // Must be set before Build, which creates the pool only when this is true.
  bool poolRows = false;  // rows from the object pool instead of the template

  // Owns the objects behind the pointers below, so they become invalid with it.
  World w;
  UserDataManager* user = nullptr;
  MarketManager* market = nullptr;
  FactoryManager* floors = nullptr;
  FloorMarketHandler* container = nullptr;
  MarketHandler* tab = nullptr;
  GameObject* tabContent = nullptr;
  NotificationIcon* icon = nullptr;

  // These registrations are static and would otherwise carry one test's objects into the next.
  static void ResetSingletons() {
    ObjectPooler::ResetForTests();
    UserDataManager::ResetForTests();
    MarketManager::ResetForTests();
    FactoryManager::ResetForTests();
    EventDelegateManager::ResetForTests();
    Tutorial::TutorialManager::ResetForTests();
    SoundManager::ResetForTests();
    Framework::EventManager::ResetForTests();
    Framework::ZarvoFramework::ResetForTests();
    Popup::PopupManager::ResetForTests();
  }
  void SetUp() override {
    ResetSingletons();
    Tutorial::TutorialManager::SetCurrentTutorialStep(Tutorial::TutorialStep::Finished);
  }
  // Runs before the members are destroyed, so the registrations are cleared while w still exists.
  void TearDown() override { ResetSingletons(); }

  // Call it once, after products and poolRows are set. Activation is held from the first object to
  // the last, so no Awake runs until the products, the floor market and the tab's content,
  // template and icon are in place.
  void Build() {
    w.HoldActivation();
    if (poolRows) {
      ObjectPooler* pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
      pool->ItemsToPool = {ObjectPoolItem::Of<ProductItem>(RowTemplate(), 2, "", true)};
    }
    user = w.CreateGameObject("User")->AddComponent<UserDataManager>();
    w.CreateGameObject("Hub")->AddComponent<EventDelegateManager>();
    w.CreateGameObject("Events")->AddComponent<Framework::EventManager>();
    market = w.CreateGameObject("Market")->AddComponent<MarketManager>();
    for (size_t f = 0; f < products.size(); ++f) {
      FactoryProducts row;
      for (const ProductSpec& spec : products[f]) {
        ProductSpec named = spec;
        named.key = spec.key.empty() ? "p" + std::to_string(f) + "_" + std::to_string(row.ProductsForFactory.size())
                                     : spec.key;
        row.ProductsForFactory.push_back(MakeProduct(named));
      }
      market->productSetup.ProductsForFactory.push_back(std::move(row));
    }
    floors = w.CreateGameObject("Floors")->AddComponent<FactoryManager>();
    container = w.CreateGameObject("FloorMarket")->AddComponent<FloorMarketHandler>();
    floors->floorMarket = container;
    RectTransform* content = RectTransform::Create(w, "Products");
    tabContent = content->gameObject();
    tab = tabContent->AddComponent<MarketHandler>();
    tab->contentTransform = RectTransform::Create(w, "Content", content)->transform();
    tab->productItemTemplate = RowTemplate();
    GameObject* badge = w.CreateGameObject("Badge");
    icon = badge->AddComponent<NotificationIcon>();
    badge->SetActive(false);
    tab->notificationIcon = icon;
    w.ReleaseActivation();
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame: 0.5 s is 30 frames, even if the division yields
  // 29.999998, which a bare cast would cut to 29.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Returns the market's own entry, not a copy, so changes through it reach the market; both
  // indices must exist.
  IdleProductDetails& Item(int floor, int index) {
    return market->productSetup.ProductsForFactory[floor].ProductsForFactory[index];
  }
  // Null for an index past the rows, so a test can ask whether a row exists.
  ProductItem* Row(size_t i) { return i < tab->productButtons.size() ? tab->productButtons[i].Get() : nullptr; }
  static RowParts Parts(ProductItem* row) {
    return {row->priceText.Get(), row->levelText.Get(),  row->valueText.Get(),
            row->RowButton(),     row->progressionController.Get(), row->animator()};
  }
  static float Angle(ProductItem* row) { return row->transform()->GetLocalEulerAngles().y; }
  // Reads x alone, so it stands for the whole scale only while the axes are equal.
  static float Scale(ProductItem* row) { return row->transform()->GetLocalScale().x; }
};

}  // namespace market_test
