// The factory scene end to end: it builds from the shipped data, products ride the belt,
// a tap strokes the press, and crushed products pay money and 0.3 times as much experience;
// the market panel over a locked floor; the levels the texts ask for; the operator icon.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "economy/FactoryUnlockButton.h"
#include "economy/FloorIndicator.h"
#include "economy/FloorIndicatorHandler.h"
#include "economy/LevelBarGroupHandler.h"
#include "economy/MarketManager.h"
#include "economy/MarketTabItem.h"
#include "economy/OperatorIconHandler.h"
#include "economy/ProductItem.h"
#include "economy/TabsHandler.h"
#include "economy/UserDataManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Factory.h"
#include "game/FactoryManager.h"
#include "game/machines/MachineMoving.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

// Floor 0 alone open with its egg, the level and the money for any of its products.
void RichOnTheFirstFloor(KeyValueStore& store) {
  store.SetInt("EggKey", 0);
  store.SetInt("UserLevel", 45);
  store.SetString("CurrencyKey", "20000");
  store.SetInt("Pressmora.TutorialStep", 0);
}

// The scene with presses that let two frames pass, so each lands on its own.
struct Game : scene_test::GameSceneWorld {
  using GameSceneWorld::GameSceneWorld;
  void Press(const GameObject* go) {
    Vec2 c;
    ASSERT_TRUE(go && Canvas::UiScreenCenter(go, c));
    Tap({c.x, static_cast<float>(kHeight) - c.y});
    Run(2);
  }
  void Press(const char* path) { Press(w.Find(path)); }
  IdleProductDetails& Product(int floor, int row) {
    return Economy::MarketManager::Instance()->FinalProductList()[floor].ProductsForFactory[row];
  }
};

TEST(GameSceneTest, TappingCrushesProductsAndPaysMoneyAndExperience) {
  Game g;
  g.Run(60);
  MachineMoving* press = FactoryManager::Instance()->factories[0]->GetMachine();
  ASSERT_NE(press, nullptr);
  g.Tap();
  g.Run(2);
  EXPECT_TRUE(press->IsGoingDown());
  const double start = UserDataManager::Instance()->GetCurrentExp();
  for (int i = 0; i < 40; ++i) {
    g.Tap();
    g.Run(30);
  }
  UserDataManager* user = UserDataManager::Instance();
  ASSERT_NE(user, nullptr);
  EXPECT_GT(user->GetCurrency(), 20.0);
  EXPECT_GT(user->GetCurrentExp(), start);
  EXPECT_NEAR(user->GetCurrentExp(), (user->GetCurrency() - 20.0) * static_cast<double>(0.3f), 1e-6);
}


TEST(GameSceneTest, OverALockedFloorTheMarketPanelIsOffScreenAndSellsNothing) {
  Game g(RichOnTheFirstFloor);
  g.Run(30);
  auto* column = g.w.FindObjectOfType<Economy::FloorIndicatorHandler>();
  ASSERT_NE(column, nullptr);
  g.Press(column->floorIndicators[3]->gameObject());  // straight to the locked top floor
  g.Run(90);
  ASSERT_EQ(FactoryManager::Instance()->TargetFloor(), 3);

  GameObject* panel = g.w.Find("MarketPanel");
  ASSERT_NE(panel, nullptr);
  std::vector<Graphic*> parts;
  panel->GetComponentsInChildren(parts);
  ASSERT_FALSE(parts.empty());
  for (const Graphic* part : parts) {
    Vec2 corners[4];
    part->GetRectTransform()->GetWorldCorners(corners);
    for (const Vec2& c : corners) EXPECT_LT(c.y, 0) << part->gameObject()->GetName();  // below the screen
  }
  // Where its cards and tabs are, floor 0's products and the other tab stay untouched.
  auto* tabs = g.w.FindObjectOfType<Economy::TabsHandler>();
  ASSERT_NE(tabs, nullptr);
  Economy::MarketTabItem* selected = tabs->lastSelectedTab.Get();
  for (const char* name : {"ProductRow3/Button", "ProductRow1/Button", "OperatorsTab", "ProductsTab"}) g.Press(name);
  EXPECT_EQ(g.Product(0, 3).GetCurrentLevel(), -1);
  EXPECT_EQ(g.Product(0, 1).GetCurrentLevel(), -1);
  EXPECT_EQ(UserDataManager::Instance()->GetCurrency(), 20000);
  EXPECT_EQ(tabs->lastSelectedTab.Get(), selected);

  // Back on floor 0 the panel is up and sells again.
  g.Press(column->floorIndicators[0]->gameObject());
  g.Run(90);
  g.Press("ProductRow1/Button");
  EXPECT_EQ(g.Product(0, 1).GetCurrentLevel(), 0);
  EXPECT_EQ(UserDataManager::Instance()->GetCurrency(), 20000 - g.Product(0, 1).Setup->PriceBaseValue);
}

// A product card's "REQUIRED LEVEL n" and a locked floor's "Reach Level n" both name the level
// the bar shows when the block lifts.
TEST(GameSceneTest, EveryRequiredLevelNamesTheBarsLevelAtWhichItOpens) {
  Game g([](KeyValueStore& store) {
    store.SetInt("EggKey", 0);
    store.SetInt("Pressmora.TutorialStep", 0);
  });
  g.Run(2);
  struct Blocker {
    std::string what;
    std::function<const std::string&()> text;
    std::function<bool()> blocked;
    int named = 0;
  };
  std::vector<Blocker> blockers;
  std::vector<Economy::ProductItem*> rows;
  g.w.FindObjectsOfType(rows);
  for (Economy::ProductItem* row : rows)
    if (row->GetIndex() > 0)  // the egg is owned; the others wait for a level
      blockers.push_back({"ProductRow" + std::to_string(row->GetIndex()), [row]() -> const std::string& {
                            return row->priceText->GetText();
                          },
                          [row] { return row->state == Economy::ProductMarketState::UpgradeBlocked; }});
  std::vector<Economy::FactoryUnlockButton*> unlocks;
  g.w.FindObjectsOfType(unlocks, true);
  for (Economy::FactoryUnlockButton* unlock : unlocks)
    blockers.push_back({unlock->gameObject()->GetName(), [unlock]() -> const std::string& {
                          return unlock->reachLevelText->GetText();
                        },
                        [unlock] { return unlock->reachLevelText->gameObject()->IsActiveSelf(); }});
  ASSERT_EQ(blockers.size(), 7u);  // four cards, three floors
  for (Blocker& b : blockers) {
    const std::string& text = b.text();
    const size_t at = text.find_first_of("0123456789");
    ASSERT_NE(at, std::string::npos) << b.what << ": " << text;
    b.named = std::atoi(text.c_str() + at);
  }
  std::sort(blockers.begin(), blockers.end(), [](const Blocker& a, const Blocker& b) { return a.named < b.named; });

  UserDataManager* user = UserDataManager::Instance();
  const Label* bar = g.w.FindObjectOfType<Economy::LevelBarGroupHandler>()->levelText.Get();
  for (const Blocker& b : blockers) {
    SCOPED_TRACE(b.what + " names " + std::to_string(b.named));
    user->SetCurrentLevel(b.named - 2);
    EXPECT_EQ(bar->GetText(), "LEVEL " + std::to_string(b.named - 1));
    EXPECT_TRUE(b.blocked());
    user->SetCurrentLevel(b.named - 1);
    EXPECT_EQ(bar->GetText(), "LEVEL " + std::to_string(b.named));
    EXPECT_FALSE(b.blocked());
  }
}

TEST(GameSceneTest, TheOperatorIconShowsOnlyOnceAnOperatorIsHired) {
  Game g(RichOnTheFirstFloor);
  g.Run(30);
  auto* icon = g.w.FindObjectOfType<Economy::OperatorIconHandler>();
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->IsShown());
  EXPECT_FALSE(icon->upgradeParticle->IsPlaying());  // no sparkles for a start

  g.Press("OperatorsTab");
  g.Press("MachineRow1/Button");  // hires floor 0's operator
  EXPECT_EQ(Economy::MarketManager::Instance()->GetMachineUpgradeWithType(MachineUpgradeTypes::MachineSpeed, 0)
                ->GetCurrentLevel(),
            1);
  EXPECT_TRUE(icon->IsShown());
  EXPECT_TRUE(icon->upgradeParticle->IsPlaying());
}

}  // namespace
