// The screens' own handlers as they start: every screen turns opaque; the main menu shows at
// once and goes, animated, at the first touch; the in-game screen shows animated; the other
// two wait to be shown.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/EventDelegateManager.h"
#include "ui/GameOverUIHandler.h"
#include "ui/InGameUIHandler.h"
#include "ui/LevelCompletedUIHandler.h"
#include "ui/MainMenuUIHandler.h"
#include "ui/MenuFadeHandler.h"
#include "ui/UIFadeElementPop.h"

namespace {

using namespace engine;
using namespace ZarvoGames;

// The look expected of the element after the first frame: AtOnce means full scale, Animated a
// scale strictly between 0 and 1 that is full 12 frames later, No a scale still at 0.
enum class Shown { AtOnce, Animated, No };

// The component is added through a function because AddComponent needs the concrete type, while
// the loop knows the four screens just as BaseUIHandler.
struct Case {
  const char* name;
  std::function<BaseUIHandler*(GameObject*)> add;
  Shown atStart;
  bool goesAtFirstTouch;
};

TEST(ScreenHandlersTest, EachScreenStartsAsItsRoleSays) {
  const Case cases[] = {
      {"main menu", [](GameObject* go) { return go->AddComponent<MainMenuUIHandler>(); }, Shown::AtOnce, true},
      {"in game", [](GameObject* go) { return go->AddComponent<InGameUIHandler>(); }, Shown::Animated, false},
      {"game over", [](GameObject* go) { return go->AddComponent<GameOverUIHandler>(); }, Shown::No, false},
      {"level completed", [](GameObject* go) { return go->AddComponent<LevelCompletedUIHandler>(); }, Shown::No,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventDelegateManager::ResetForTests();
    World w;
    auto* hub = w.CreateGameObject("Hub")->AddComponent<EventDelegateManager>();
    // A screen as it waits in the scene: faded out, its one element popped away.
    GameObject* go = w.CreateGameObject("Screen");
    auto* cg = go->AddComponent<CanvasGroup>();
    cg->SetAlpha(0);
    // The handler goes on before its MenuFadeHandler, so menuFade() below must find a component
    // that was added after it.
    BaseUIHandler* ui = c.add(go);
    auto* fade = go->AddComponent<MenuFadeHandler>();
    GameObject* element = w.CreateGameObject("Element", go->transform());
    element->transform()->SetLocalScale({0, 0, 0});
    go->AddComponent<UIFadeElementPop>()->uiElements = {element};
    EXPECT_EQ(ui->menuFade(), fade);
    auto scale = [&] { return element->transform()->GetLocalScale().x; };
    auto run = [&](int frames) {
      for (int i = 0; i < frames; ++i) w.Frame(1 / 60.0f);
    };

    // One frame is enough to start the handler, and it alone must lift the alpha from 0 to 1, even
    // for the screens whose element stays popped away.
    run(1);
    EXPECT_FLOAT_EQ(cg->GetAlpha(), 1);
    switch (c.atStart) {
      case Shown::AtOnce: EXPECT_FLOAT_EQ(scale(), 1); break;
      case Shown::Animated:
        EXPECT_GT(scale(), 0);
        EXPECT_LT(scale(), 1);
        run(12);
        EXPECT_FLOAT_EQ(scale(), 1);
        break;
      case Shown::No: EXPECT_FLOAT_EQ(scale(), 0); break;
    }

    // All four screens get the touch, but only the main menu may react. Five frames later, about
    // 0.08 s, its element must be partly shrunk and its object still active.
    hub->OnInitialTouch.Raise();
    run(5);
    if (c.goesAtFirstTouch) {
      EXPECT_TRUE(go->IsActiveSelf());
      EXPECT_LT(scale(), 0.9f) << "it goes animated, not at once";
      EXPECT_GT(scale(), 0.1f) << "it goes animated, not at once";
    }
    // By now 25 frames, about 0.42 s, have passed since the touch: the main menu must have
    // deactivated its own object, and the other screens must still be active.
    run(20);
    EXPECT_EQ(go->IsActiveSelf(), !c.goesAtFirstTouch);
  }
}

}  // namespace
