// The factory scene end to end: it builds from the shipped data, products ride the belt,
// a tap strokes the press, and crushed products pay money and 0.3 times as much experience;
// the market panel over a locked floor; the levels the texts ask for; the operator icon; the screen's text.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "views/economy/FactoryUnlockButton.h"
#include "views/economy/FloorIndicator.h"
#include "views/economy/FloorIndicatorHandler.h"
#include "views/economy/LevelBarGroupHandler.h"
#include "model/economy/MarketManager.h"
#include "views/economy/MarketTabItem.h"
#include "views/economy/OperatorIconHandler.h"
#include "views/economy/ProductItem.h"
#include "views/economy/TabsHandler.h"
#include "model/economy/UserDataManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/MachineMoving.h"
#include "support/AllocationCount.h"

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
struct SteppedGame : scene_test::GameSceneWorld {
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
  SteppedGame g;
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
  SteppedGame g(RichOnTheFirstFloor);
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
  SteppedGame g([](KeyValueStore& store) {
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
  SteppedGame g(RichOnTheFirstFloor);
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

// Every label on screen shrinks to fit, and each one not shrunk to its least fits its rect.
void ExpectLabelsFit(World& w, const char* when) {
  std::vector<Label*> labels;
  w.FindObjectsOfType(labels);
  int checked = 0;
  for (Label* l : labels) {
    const Rect r = l->GetRectTransform()->GetRect();
    EXPECT_TRUE(l->IsBestFit()) << l->gameObject()->GetName();
    if (l->GetText().empty() || r.w <= 0) continue;
    ++checked;
    const Vec2 size = l->GetTextSize();
    if (l->GetShownFontSize() > l->GetFontSize() * 0.5f + 0.01f) {
      EXPECT_LE(size.x, r.w + 1) << when << ": " << l->gameObject()->GetName() << " \"" << l->GetText() << "\"";
    }
  }
  EXPECT_GT(checked, 10) << when;
}

// The screen's text as the builders make it: the money counter and the level caption carry
// a gradient on each character, so they are drawn a glyph at a time, and the other labels
// keep one texture; every label fits its card or button (the operators tab's headers too);
// and drawing the screen while the counter counts up touches no heap.
TEST(GameSceneTest, ScreenTextFitsAndTheCounterCountsUpWithoutAllocating) {
  SteppedGame g;
  g.w.Service<Graphics>().SetDrawEveryFrame(true);
  // Only the drawing is counted: spawning products is the game's own business.
  struct CountAgainAfter {
    ~CountAgainAfter() { gCounting = true; }
  } countAgain;
  gCounting = false;
  g.w.AddHook(Phase::Render, -1, [] { gCounting = true; });
  g.w.AddHook(Phase::Render, 1, [] { gCounting = false; });
  g.Run(30);
  Label* money = g.w.Find("Money/Amount")->GetComponent<Label>();
  Label* level = g.w.Find("LevelBar/LevelText")->GetComponent<Label>();
  Label* tab = g.w.Find("ProductsTab")->GetComponentInChildren<Label>();
  ASSERT_TRUE(money && level && tab);
  EXPECT_TRUE(money->IsDrawnPerGlyph());
  EXPECT_TRUE(level->IsDrawnPerGlyph());
  EXPECT_FALSE(tab->IsDrawnPerGlyph());
  ExpectLabelsFit(g.w, "products");

  g.w.Find("OperatorsTab")->GetComponent<Button>()->Press();
  g.Run(30);
  ExpectLabelsFit(g.w, "operators");
  // The headers keep clear of their card's rim.
  for (int row = 0; row < 4; ++row) {
    const std::string name = "MachineRow" + std::to_string(row);
    GameObject* header = g.w.Find(name + "/Header");
    ASSERT_NE(header, nullptr) << name;
    const float card = header->GetComponent<RectTransform>()->GetParentRect()->GetRect().w;
    Label* l = header->GetComponent<Label>();
    EXPECT_LE(l->GetTextSize().x, card - 30) << l->GetText();
  }

  UserDataManager* user = UserDataManager::Instance();
  user->AddCurrency(4321, CurrencySetType::Animated);
  g.Run(65);
  user->AddCurrency(5678, CurrencySetType::Animated);
  g.Run(2);
  const std::string before = money->GetText();
  gAllocations = 0;
  g.Run(30);
  EXPECT_EQ(gAllocations, 0);
  EXPECT_NE(money->GetText(), before);  // it did count
}

}  // namespace
