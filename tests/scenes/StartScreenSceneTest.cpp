// The start screen over the factory, through the real game scene: the title shows at once and
// goes at the first touch, which plays as it would have without it.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "simulation/Factory.h"
#include "simulation/FactoryManager.h"
#include "simulation/MachineMoving.h"
#include "views/MenuFadeHandler.h"
#include "views/TopMenuHandler.h"
#include "views/UIHandler.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

using Game = scene_test::GameSceneWorld;

// Touches a point given in canvas units (1080 x 1920, top left) as a player's finger would.
void TapCanvas(Game& g, Vec2 canvas) {
  Input& in = g.w.Service<Input>();
  const Vec2 px{canvas.x / 2, canvas.y / 2};  // the test window is half the canvas
  in.FeedPointerDown(0, px);
  in.FeedPointerUp(0, px);
}

// The centre of a UI object in canvas units, top left.
Vec2 CanvasCentre(Game& g, const char* name) {
  GameObject* go = g.w.Find(name);
  Vec2 screen;
  EXPECT_TRUE(go && Canvas::UiScreenCenter(go, screen)) << name;
  return {screen.x * 2, 1920 - screen.y * 2};
}

// The start screen: the title shows over the factory at once, and the HUD's top menu pops in.
// The first touch, on the play field or on a button, closes it and does what it would have
// done without it: the title takes no touches.
TEST(StartScreenSceneTest, StartScreenGoesAtTheFirstTouchWhichPlaysAllTheSame) {
  struct Case {
    const char* where;
    bool onButton;
  } cases[] = {{"on the title, over the play field", false}, {"on the first product's buy button", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Game g;
    g.Run(30);
    GameObject* menu = g.w.Find("MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(menu->GetComponent<CanvasGroup>()->GetAlpha(), 1);
    UIHandler* screens = g.w.FindObjectOfType<UIHandler>();
    ASSERT_NE(screens, nullptr);
    ASSERT_GE(screens->uis.size(), 2u);
    EXPECT_EQ(screens->uis[0].Get(), menu->GetComponent<MenuFadeHandler>());
    GameObject* top = g.w.Find("TopMenu");
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->GetComponent<TopMenuHandler>(), nullptr);
    EXPECT_EQ(screens->uis[1].Get(), top->transform()->GetParent()->gameObject()->GetComponent<MenuFadeHandler>());
    for (const char* piece : {"LevelBar", "Money", "SettingsButton"}) {
      GameObject* go = g.w.Find(piece);
      ASSERT_NE(go, nullptr) << piece;
      EXPECT_EQ(go->transform()->GetParent(), top->transform()) << piece;
      EXPECT_FLOAT_EQ(go->transform()->GetLocalScale().x, 1) << piece << " has not popped in";
    }

    const int eggLevel = g.w.Service<KeyValueStore>().GetInt("EggKey", -1);
    // The press's head, resting at the top: a stroke takes it down.
    Transform* head = FactoryManager::Instance()->factories[0]->GetMachine()->headPart->transform();
    const float rest = head->GetPosition().y;
    TapCanvas(g, c.onButton ? CanvasCentre(g, "ProductRow0/Button") : CanvasCentre(g, "MainMenu/Title"));
    g.Run(6);
    if (c.onButton) {
      EXPECT_EQ(g.w.Service<KeyValueStore>().GetInt("EggKey", -1), eggLevel + 1) << "the button did not buy";
      EXPECT_NEAR(head->GetPosition().y, rest, 0.01f) << "a touch on a button strokes the press";
    } else {
      EXPECT_LT(head->GetPosition().y, rest - 0.2f) << "the title took the tap";
    }
    EXPECT_TRUE(menu->IsActiveSelf()) << "gone at once, not animated";
    g.Run(40);
    EXPECT_FALSE(menu->IsActiveSelf());
    // Later touches leave it gone.
    TapCanvas(g, {540, 900});
    g.Run(40);
    EXPECT_FALSE(menu->IsActiveSelf());
  }
}

}  // namespace
