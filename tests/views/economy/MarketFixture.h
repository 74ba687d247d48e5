// A product market built in code: the player data, the event hub, the market manager with
// the floors' products, a factory manager without floors (so no floor counts as locked), the
// panel container, and a product tab whose rows come from a small row template. Below it,
// MachineMarketTest adds the floors' machine upgrades and the operators tab.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/bonus/BoostManager.h"
#include "common/ObjectPooler.h"
#include "views/economy/FloorMarketHandler.h"
#include "views/economy/MachineUpgradeItem.h"
#include "views/economy/MachineUpgradeMarket.h"
#include "views/economy/MarketHandler.h"
#include "model/economy/MarketManager.h"
#include "views/economy/MarketTabItem.h"
#include "views/economy/ProductItem.h"
#include "views/economy/ProductProgressionController.h"
#include "views/economy/ProductStar.h"
#include "views/economy/TabsHandler.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "simulation/EventManager.h"
#include "framework/ZarvoFramework.h"
#include "model/EventDelegateManager.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameManager.h"
#include "simulation/input/ButtonHoldController.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"
#include "views/NotificationIcon.h"
#include "views/PopupManager.h"

namespace market_test {

using namespace engine;
using namespace ZarvoGames;
using namespace ZarvoGames::Economy;

// Price 100 × 1.1^(level + 1) rounded up (100, 111, 122, ...), power 100 + 100 × level.
struct ProductParams {
  // Left empty, Build fills in a key from the floor and the position, such as p0_3 for the fourth
  // product of floor 0.
  std::string key{};
  double price = 100;
  // At -1 the exponent is 0, so the first price is the base price itself, and the power 100 + 100
  // × level is 0.
  int level = -1;
  std::vector<int> thresholds{};
  std::vector<BlockUpgradeDetails> blocks{};
  int tiers = 1;
  int maxLevel = 10;  // complete at maxLevel - 1; a level above it reads as that
};

// Builds one product with a setup of its own, so changing one product's setup leaves the others
// alone. Each tier becomes a ProductDetail with a single sprite named after the key: key a with 3
// tiers gives a_tier0, a_tier1 and a_tier2.
inline IdleProductDetails MakeProduct(const ProductParams& params) {
  auto setup = std::make_shared<ProductSetup>();
  setup->SaveKey = params.key;
  setup->DefaultLevel = params.level;
  setup->MaxLevel = params.maxLevel;
  setup->PriceBaseValue = params.price;
  setup->PowerMultiplierLevels = params.thresholds;
  setup->BlockUpgradeDetails = params.blocks;
  setup->ObjectDetail = std::make_shared<ObjectDetail>();
  for (int t = 0; t < params.tiers; ++t) {
    ProductDetail d;
    d.SpriteDetails.push_back(SpriteDetail{params.key + "_tier" + std::to_string(t), {}, {}});
    setup->ObjectDetail->SpriteDetails.push_back(d);
  }
  return IdleProductDetails(setup);
}

// The parts of a row a test reads.
struct RowParts {
  Label* price;
  Label* level;
  Label* value;
  Button* button;
  ProductProgressionController* progression;
  Animator* animator;
};

inline Template StarTemplate() {
  return [] {
    RectTransform* star = RectTransform::Create(World::Current(), "Star");
    star->gameObject()->AddComponent<Image>();
    star->gameObject()->AddComponent<ProductStar>();
    return star->gameObject();
  };
}

inline Label* AddRowLabel(RectTransform* root, const char* name) {
  return RectTransform::Create(World::Current(), name, root)->gameObject()->AddComponent<Label>();
}

// The parts every market row has: an animator, price and level texts, picture, flash and the
// held button.
template <class Item>
Item* MakeRowBase(const char* name, RectTransform*& root) {
  World& w = World::Current();
  // Handed back through the reference, so that a caller can hang its own children under the same
  // row.
  root = RectTransform::Create(w, name);
  root->gameObject()->AddComponent<Animator>();
  auto* item = root->gameObject()->AddComponent<Item>();
  item->priceText = AddRowLabel(root, "Price");
  item->levelText = AddRowLabel(root, "Level");
  item->productImage = RectTransform::Create(w, "Picture", root)->gameObject()->AddComponent<Image>();
  item->flashImage = RectTransform::Create(w, "Flash", root)->gameObject()->AddComponent<Image>();
  // Image, button and hold controller share one object. The item is given the hold controller
  // alone, and tests reach the button through RowButton().
  GameObject* button = RectTransform::Create(w, "Button", root)->gameObject();
  button->AddComponent<Image>();
  button->AddComponent<Button>();
  item->buttonHold = button->AddComponent<ButtonHoldController>();
  return item;
}

inline Template RowTemplate() {
  return [] {
    World& w = World::Current();
    RectTransform* root = nullptr;
    auto* item = MakeRowBase<ProductItem>("ProductRow", root);
    item->valueText = AddRowLabel(root, "Value");
    GameObject* bar = RectTransform::Create(w, "Progression", root)->gameObject();
    auto* progression = bar->AddComponent<ProductProgressionController>();
    progression->barImage = bar->AddComponent<Image>();
    // A template rather than ready stars, so the row itself is built without any.
    progression->starTemplate = StarTemplate();
    item->progressionController = progression;
    return root->gameObject();
  };
}

class MarketTest : public ::testing::Test {
 protected:
  // Fixed frame length, so that frame counts in tests stand for the same time on each run: 6
  // frames are 0.1 s and 30 are half a second.
  static constexpr float kFrame = 1.0f / 60;

  // Filled before Build: the products of each floor.
  std::vector<std::vector<ProductParams>> products{{}};
  bool poolRows = false;  // rows from the object pool instead of the template

  // Owns the objects that the pointers below refer to. Those are null until Build sets them, and
  // being declared ahead of them the world is destroyed after them.
  World w;
  UserDataManager* user = nullptr;
  MarketManager* market = nullptr;
  FactoryManager* floors = nullptr;
  FloorMarketHandler* container = nullptr;
  MarketHandler* tab = nullptr;
  GameObject* tabContent = nullptr;
  NotificationIcon* icon = nullptr;

  // These classes keep static state that would carry over into the next test, so it is reset
  // before and after each one.
  static void ResetSingletons() {
    ObjectPooler::ResetForTests();
    UserDataManager::ResetForTests();
    MarketManager::ResetForTests();
    FactoryManager::ResetForTests();
    EventDelegateManager::ResetForTests();
    Tutorial::TutorialManager::ResetForTests();
    SoundManager::ResetForTests();
    EventManager::ResetForTests();
    Framework::ZarvoFramework::ResetForTests();
    Popup::PopupManager::ResetForTests();
  }
  void SetUp() override {
    ResetSingletons();
    // Follows the reset, which also covers the tutorial. A test that needs another step changes it
    // after this SetUp and before Build.
    Tutorial::TutorialManager::SetCurrentTutorialStep(Tutorial::TutorialStep::Finished);
  }
  void TearDown() override { ResetSingletons(); }

  // Builds and starts the scene; call it once, after the fields above are filled. Objects are
  // created and wired while activation is held, derived fixtures add theirs through BuildMore, and
  // then activation is released and one frame run, so that the components start with their
  // references in place.
  void Build() {
    w.HoldActivation();
    if (poolRows) {
      ObjectPooler* pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
      // The pool size of 2 is less than the rows a test may need, so a pooled start has to get
      // rows beyond the first two as well.
      pool->ItemsToPool = {ObjectPoolItem::Of<ProductItem>(RowTemplate(), 2, "", true)};
    }
    user = w.CreateGameObject("User")->AddComponent<UserDataManager>();
    w.CreateGameObject("Hub")->AddComponent<EventDelegateManager>();
    w.CreateGameObject("Events")->AddComponent<EventManager>();
    market = w.CreateGameObject("Market")->AddComponent<MarketManager>();
    for (size_t f = 0; f < products.size(); ++f) {
      FactoryProducts row;
      for (const ProductParams& params : products[f]) {
        ProductParams named = params;
        // The size of the row so far is the index of the product being added, which keeps
        // generated keys distinct.
        named.key = params.key.empty() ? "p" + std::to_string(f) + "_" + std::to_string(row.ProductsForFactory.size())
                                     : params.key;
        row.ProductsForFactory.push_back(MakeProduct(named));
      }
      market->productSetup.ProductsForFactory.push_back(std::move(row));
    }
    floors = w.CreateGameObject("Floors")->AddComponent<FactoryManager>();
    container = w.CreateGameObject("FloorMarket")->AddComponent<FloorMarketHandler>();
    container->Follow(*floors);
    RectTransform* content = RectTransform::Create(w, "Products");
    tabContent = content->gameObject();
    tab = tabContent->AddComponent<MarketHandler>();
    tab->contentTransform = RectTransform::Create(w, "Content", content)->transform();
    tab->productItemTemplate = RowTemplate();
    tab->floorMarket = container;
    tab->Follow(*market);
    GameObject* badge = w.CreateGameObject("Badge");
    icon = badge->AddComponent<NotificationIcon>();
    // The icon starts hidden, so a test that sees it shown knows that the tab turned it on.
    badge->SetActive(false);
    tab->notificationIcon = icon;
    // Called before the release, so what a derived fixture adds starts together with the rest.
    BuildMore();
    w.ReleaseActivation();
    Step();
  }

  // More of the scene, made before it starts.
  virtual void BuildMore() {}

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) w.Frame(kFrame);
  }
  // Rounds to the nearest frame, as the division may fall just under a whole number: 0.3 s gives
  // 18 frames and 1.5 s gives 90.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Returns the market's own entry, so level changes made through it act on what the rows show.
  // The indexes are not checked and must be in range.
  IdleProductDetails& Item(int floor, int index) {
    return market->productSetup.ProductsForFactory[floor].ProductsForFactory[index];
  }
  // Null past the last row, so a test can assert on the row instead of reading out of bounds.
  ProductItem* Row(size_t i) { return i < tab->productButtons.size() ? tab->productButtons[i].Get() : nullptr; }
  static RowParts Parts(ProductItem* row) {
    return {row->priceText.Get(), row->levelText.Get(),  row->valueText.Get(),
            row->RowButton(),     row->progressionController.Get(), row->animator()};
  }
  // Degrees around y: 0 faces the viewer and 90 is edge-on.
  static float Angle(ProductItem* row) { return row->transform()->GetLocalEulerAngles().y; }
  static float Scale(ProductItem* row) { return row->transform()->GetLocalScale().x; }
};

// --- The operators tab ----------------------------------------------------------------------

// Price 100 × 1.1^(level + 1) rounded up (111 from level 0, 122 from level 1, ...), linear
// power 100 + 100 × level, MaxLevel 10.
struct MachineParams {
  MachineUpgradeTypes type = MachineUpgradeTypes::MachineSize;
  std::string key{};
  std::string header{};
  // Starts at 0, unlike a product's -1, so the first price is already 100 × 1.1, which lies just
  // above 110 as a double and rounds up to 111.
  int level = 0;
  std::vector<BlockUpgradeDetails> blocks{};
};

// Price, power and MaxLevel are not set here, so the numbers above rest on the defaults of
// MachineUpgradeSetup; a change there changes the prices that tests expect.
inline IdleMachineDetails MakeMachineUpgrade(const MachineParams& params) {
  auto setup = std::make_shared<MachineUpgradeSetup>();
  setup->Type = params.type;
  setup->SaveKey = params.key;
  setup->Header = params.header;
  setup->DefaultLevel = params.level;
  setup->BlockUpgradeDetails = params.blocks;
  return IdleMachineDetails(setup);
}

// A floor's four upgrades in the usual order; its machine speed is the operator.
inline std::vector<MachineParams> MachineFloor(int floor) {
  const std::string f = std::to_string(floor);
  // Tests address upgrades by position: 0 size, 1 operator, 2 line speed, 3 production. The
  // operator's key counts floors from 1, so floor 0 has PressSpeedUpgradeFactory1Key beside size0
  // and line0.
  return {{MachineUpgradeTypes::MachineSize, "size" + f, "Machine Size"},
          {MachineUpgradeTypes::MachineSpeed, "PressSpeedUpgradeFactory" + std::to_string(floor + 1) + "Key",
           "Operator Speed"},
          {MachineUpgradeTypes::LineSpeed, "line" + f, "Line Speed"},
          {MachineUpgradeTypes::Production, "production" + f, "Production"}};
}

struct MachineRowParts {
  Label* price;
  Label* level;
  Label* header;
  Button* button;
  Image* flash;
  Animator* animator;
};

inline Template MachineRowTemplate() {
  return [] {
    RectTransform* root = nullptr;
    auto* item = MakeRowBase<MachineUpgradeItem>("MachineRow", root);
    item->headerText = AddRowLabel(root, "Header");
    return root->gameObject();
  };
}

// The product market plus the floors' machine upgrades, one bare floor per list, the game
// manager, the operators tab and the tabs handler with both tabs (products selected).
class MachineMarketTest : public MarketTest {
 protected:
  // Filled before Build: the machine upgrades of each floor.
  std::vector<std::vector<MachineParams>> machines{MachineFloor(0), MachineFloor(1)};
  bool poolMachineRows = false;
  bool tabsFirst = false;  // the tabs handler made (and started) before the operators tab

  MachineUpgradeMarket* machineTab = nullptr;
  GameObject* machineContent = nullptr;
  NotificationIcon* machineIcon = nullptr;
  GameManager* game = nullptr;
  TabsHandler* tabs = nullptr;
  Button* productsTabButton = nullptr;
  Button* operatorsTabButton = nullptr;

  static void ResetMore() {
    GameManager::ResetForTests();
    Bonus::BoostManager::ResetForTests();
  }
  void SetUp() override {
    MarketTest::SetUp();
    ResetMore();
  }
  void TearDown() override {
    ResetMore();
    MarketTest::TearDown();
  }

  // Runs inside Build, so market, floors, container and tabContent already exist and nothing has
  // started yet.
  void BuildMore() override {
    if (poolMachineRows) {
      ObjectPooler* pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
      pool->ItemsToPool = {ObjectPoolItem::Of<MachineUpgradeItem>(MachineRowTemplate(), 2, "", true)};
    }
    for (size_t f = 0; f < machines.size(); ++f) {
      FactoryMachineUpgrades row;
      for (const MachineParams& params : machines[f]) row.Details.push_back(MakeMachineUpgrade(params));
      market->machineSetup.MachineUpgradeList.push_back(std::move(row));
      auto* floor = w.CreateGameObject("Floor")->AddComponent<Factory>();
      // The floor number must match the position in factories, since tests and the lists of
      // upgrades address floors by index.
      floor->FloorNumber = static_cast<int32_t>(f);
      floors->factories.push_back(floor);
    }
    game = w.CreateGameObject("Game")->AddComponent<GameManager>();
    w.CreateGameObject("Tutorial")->AddComponent<Tutorial::TutorialManager>();
    // Creation order decides which of the two starts first. Here the handler is just created; its
    // tabs and buttons are set further down in both cases, still ahead of the start.
    if (tabsFirst) tabs = w.CreateGameObject("Tabs")->AddComponent<TabsHandler>();
    RectTransform* content = RectTransform::Create(w, "Operators");
    machineContent = content->gameObject();
    machineTab = machineContent->AddComponent<MachineUpgradeMarket>();
    machineTab->contentTransform = RectTransform::Create(w, "Content", content)->transform();
    machineTab->marketItemTemplate = MachineRowTemplate();
    machineTab->floorMarket = container;
    GameObject* badge = w.CreateGameObject("OperatorsBadge");
    machineIcon = badge->AddComponent<NotificationIcon>();
    badge->SetActive(false);
    machineTab->notificationIcon = machineIcon;

    if (!tabsFirst) tabs = w.CreateGameObject("Tabs")->AddComponent<TabsHandler>();
    GameObject* contents[] = {tabContent, machineContent};
    Button* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
      GameObject* go = w.CreateGameObject(i == 0 ? "ProductsTab" : "OperatorsTab");
      buttons[i] = go->AddComponent<Button>();
      MarketTabItem* item = go->AddComponent<MarketTabItem>();
      item->content = contents[i];
      tabs->marketTabs.push_back(item);
    }
    productsTabButton = buttons[0];
    operatorsTabButton = buttons[1];
    tabs->productsTabButton = productsTabButton;
    tabs->operatorsTabButton = operatorsTabButton;
  }

  // Rows hold a pointer to this very entry, and tests compare addresses to see which floor a row
  // is bound to. The indexes must be in range.
  IdleMachineDetails& Upgrade(int floor, int index) {
    return market->machineSetup.MachineUpgradeList[floor].Details[index];
  }
  MachineUpgradeItem* MachineRow(size_t i) {
    return i < machineTab->machineUpgradeButtons.size() ? machineTab->machineUpgradeButtons[i].Get() : nullptr;
  }
  static MachineRowParts Parts(MachineUpgradeItem* row) {
    return {row->priceText.Get(), row->levelText.Get(),  row->headerText.Get(),
            row->RowButton(),     row->flashImage.Get(), row->animator()};
  }
  // The camera's move to another floor, as a flick or a floor button starts it.
  void MoveTo(int floor) {
    // The target is set before the move starts. Afterwards the rows follow: at once when the tab
    // is hidden, over the next frames when it is on screen.
    floors->SetTargetFloor(floor);
    floors->StartMoving();
  }
  void ShowOperatorsTab() { operatorsTabButton->Press(); }
  void ShowProductsTab() { productsTabButton->Press(); }
  // Angle and Scale here take a Component and hide the base's versions, which take a ProductItem,
  // so machine rows can be measured too.
  static float Angle(Component* c) { return c->transform()->GetLocalEulerAngles().y; }
  static float Scale(Component* c) { return c->transform()->GetLocalScale().x; }
};

}  // namespace market_test
