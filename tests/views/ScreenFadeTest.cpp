/*
 * Tests how a screen fades in and out through its fade elements, and when its callbacks arrive. A
 * handler on the screen's object starts the elements, reports the time of the slowest and, at the
 * end of a disappearance, switches the object off. The tests step frames with a shared counter,
 * which the recording callbacks read, and compare those frame numbers with the returned times. The
 * last test chains two screens through UIHandler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "views/BaseUIHandler.h"
#include "views/MenuFadeHandler.h"
#include "views/UIFadeBackground.h"
#include "views/UIFadeCanvasGroupFade.h"
#include "views/UIFadeElementPop.h"
#include "views/UIHandler.h"

namespace {

using namespace engine;
using namespace ZarvoGames;

// Notes when each of the screen's callbacks came, in frames.
struct RecordingUI : BaseUIHandler {
  int* frame = nullptr;
  // -1 means the callback has not come. frame must point at the test's counter before any callback
  // can run, since each one reads it.
  int appearStarted = -1, appearCompleted = -1, disappearStarted = -1, disappearCompleted = -1;
  void AppearStarted() override { appearStarted = *frame; }
  void AppearCompleted() override { appearCompleted = *frame; }
  void DisappearStarted() override { disappearStarted = *frame; }
  void DisappearCompleted() override { disappearCompleted = *frame; }
};

// A screen with the three fade elements at their defaults: a dimmed backdrop, a canvas-group
// fade and a pop of four active elements and one inactive one.
struct Screen {
  GameObject* go = nullptr;
  RecordingUI* ui = nullptr;
  MenuFadeHandler* fade = nullptr;
  UIFadeBackground* background = nullptr;
  UIFadeCanvasGroupFade* group = nullptr;
  UIFadeElementPop* pop = nullptr;
  Image* backdrop = nullptr;
  CanvasGroup* cg = nullptr;
  std::vector<GameObject*> elements;

  Screen(World& w, const char* name, int* frame) {
    go = w.CreateGameObject(name);
    cg = go->AddComponent<CanvasGroup>();
    ui = go->AddComponent<RecordingUI>();
    ui->frame = frame;
    fade = go->AddComponent<MenuFadeHandler>();
    background = go->AddComponent<UIFadeBackground>();
    backdrop = w.CreateGameObject("Backdrop", go->transform())->AddComponent<Image>();
    background->background = backdrop;
    group = go->AddComponent<UIFadeCanvasGroupFade>();
    group->cg = cg;
    pop = go->AddComponent<UIFadeElementPop>();
    for (int i = 0; i < 5; ++i) {
      GameObject* e = w.CreateGameObject("Element", go->transform());
      // Starts at zero so that a pop to full size shows; an element left out stays at 0.
      e->transform()->SetLocalScale({0, 0, 0});
      pop->uiElements.push_back(e);
      elements.push_back(e);
    }
    // One inactive element in the middle shows where the fades count it and where they skip it.
    elements[2]->SetActive(false);
  }
  float Scale(int i) const { return elements[i]->transform()->GetLocalScale().x; }
};

class ScreenFadeTest : public ::testing::Test {
 protected:
  void Seconds(float s) {
    for (int n = static_cast<int>(s * 60 + 0.5f); n > 0; --n) {
      world.Frame(1 / 60.0f);
      // Counted after the world's frame, so a callback inside a frame notes the number of frames
      // finished before it. The checks on completion therefore allow one frame either way.
      ++frame;
    }
  }
  World world;
  int frame = 0;
};

TEST_F(ScreenFadeTest, AppearTakesTheSlowestElementAndCompletesThen) {
  Screen s(world, "Menu", &frame);
  s.backdrop->SetAlpha(0);
  s.cg->SetAlpha(0);
  Seconds(0.1f);  // started: the base set the group opaque
  EXPECT_FLOAT_EQ(s.cg->GetAlpha(), 1);
  s.cg->SetAlpha(0);

  // Backdrop 0.2 + 0.5, group fade 0.2 + 0.1, pop 0.2 + 4 x 0.05 + 0.1 (the inactive one
  // does not count).
  EXPECT_FLOAT_EQ(s.background->Appear(0.2f, false), 0.7f);
  EXPECT_FLOAT_EQ(s.group->Appear(0.2f, false), 0.3f);
  EXPECT_FLOAT_EQ(s.pop->Appear(0.2f, false), 0.5f);
  const int start = frame;
  EXPECT_FLOAT_EQ(s.fade->Appear(0.2f, false), 0.7f);
  EXPECT_EQ(s.ui->appearStarted, start);
  Seconds(0.15f);
  // 9 frames are 0.15 s, short of the 0.2 s delay.
  EXPECT_FLOAT_EQ(s.cg->GetAlpha(), 0);  // still waiting out its delay
  Seconds(0.5f);
  // 39 frames have run of the 42 that make 0.7 s; the next 6 go past the end.
  EXPECT_EQ(s.ui->appearCompleted, -1);
  Seconds(0.1f);
  EXPECT_NEAR(s.ui->appearCompleted - start, 42, 1);  // 0.7 s
  EXPECT_FLOAT_EQ(s.backdrop->GetColor().a, 0.5f);
  EXPECT_FLOAT_EQ(s.cg->GetAlpha(), 1);
  for (int i : {0, 1, 3, 4}) EXPECT_FLOAT_EQ(s.Scale(i), 1) << i;
  // A timed appearance leaves the inactive element untouched, unlike the instant one.
  EXPECT_FLOAT_EQ(s.Scale(2), 0);
}

TEST_F(ScreenFadeTest, DisappearCountsEveryElementThenHidesTheScreen) {
  Screen s(world, "Menu", &frame);
  s.fade->Appear(0, true);
  Seconds(0.1f);
  // Backdrop 0.5; pop 5 x 0.05 + 0.1 = 0.35 with the inactive element counted; fade 0.1.
  const int start = frame;
  EXPECT_FLOAT_EQ(s.fade->Disappear(false), 0.5f);
  EXPECT_EQ(s.ui->disappearStarted, start);
  Seconds(0.45f);
  // The object must stay active until the slowest element is done, here 27 frames into 30.
  EXPECT_TRUE(s.go->IsActiveSelf());
  EXPECT_EQ(s.ui->disappearCompleted, -1);
  Seconds(0.1f);
  EXPECT_NEAR(s.ui->disappearCompleted - start, 30, 1);
  EXPECT_FALSE(s.go->IsActiveSelf());
  EXPECT_FLOAT_EQ(s.backdrop->GetColor().a, 0);
  EXPECT_FLOAT_EQ(s.cg->GetAlpha(), 0);
  // The instant Appear had set the inactive element to 1 as well, so 0 here shows that the
  // disappearance reached it.
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s.Scale(i), 0) << i;
}

TEST_F(ScreenFadeTest, InstantFadesSetTheEndStateAndCompleteAtOnce) {
  Screen s(world, "Menu", &frame);
  Seconds(0.1f);
  // An instant fade ignores the 0.4 s delay and returns 0.
  EXPECT_FLOAT_EQ(s.fade->Appear(0.4f, true), 0);
  EXPECT_EQ(s.ui->appearCompleted, frame);
  EXPECT_FLOAT_EQ(s.backdrop->GetColor().a, 0.5f);
  EXPECT_FLOAT_EQ(s.cg->GetAlpha(), 1);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s.Scale(i), 1) << i;  // inactive ones too

  EXPECT_FLOAT_EQ(s.fade->Disappear(true), 0);
  EXPECT_EQ(s.ui->disappearCompleted, frame);
  EXPECT_FALSE(s.go->IsActiveSelf());
  EXPECT_FLOAT_EQ(s.backdrop->GetColor().a, 0);
  EXPECT_FLOAT_EQ(s.cg->GetAlpha(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s.Scale(i), 0) << i;
}

TEST_F(ScreenFadeTest, ShownAgainWhileFadingOutTheScreenStays) {
  Screen s(world, "Menu", &frame);
  s.fade->Appear(0, true);
  Seconds(0.1f);
  s.fade->Disappear(false);
  Seconds(0.2f);
  // Comes 12 frames into a 30-frame disappearance. Its pending end must be dropped, or it would
  // switch the screen off during the second that follows.
  s.fade->Appear(0, false);
  Seconds(1);
  EXPECT_TRUE(s.go->IsActiveSelf());
  EXPECT_EQ(s.ui->disappearCompleted, -1);
  EXPECT_FLOAT_EQ(s.cg->GetAlpha(), 1);
  EXPECT_FLOAT_EQ(s.backdrop->GetColor().a, 0.5f);
}

TEST_F(ScreenFadeTest, TransitionShowsTheNextScreenAfterTheLastOneHasGone) {
  Screen main(world, "Main", &frame), game(world, "InGame", &frame);
  main.pop->uiElements.clear();  // leaves the backdrop's 0.5 s as the disappearance
  UIHandler* handler = world.CreateGameObject("UI")->AddComponent<UIHandler>();
  // A screen's place in the list ties it to its UIHandlerType: the test relies on Main being first
  // and InGame second.
  handler->uis = {main.fade, game.fade};
  Seconds(0.1f);  // both screens start (opaque), then the game screen is put away
  main.fade->Appear(0, true);
  game.fade->Disappear(true);

  // 0.5 s for the main screen to go plus the 0.3 s given here.
  EXPECT_FLOAT_EQ(handler->Transition(UIHandlerType::Main, UIHandlerType::InGame, 0.3f), 0.8f);
  // The next screen is active from the start but unseen, its group still at alpha 0.
  EXPECT_TRUE(game.go->IsActiveSelf());
  Seconds(0.75f);
  EXPECT_FALSE(main.go->IsActiveSelf());
  EXPECT_FLOAT_EQ(game.cg->GetAlpha(), 0);  // its fade waits 0.8 s
  Seconds(0.25f);
  // 60 frames, 1 s, have run; the group fade spans 0.8 s to 0.9 s, so it is over.
  EXPECT_GT(game.cg->GetAlpha(), 0.99f);
  EXPECT_FLOAT_EQ(handler->FadeOutSingle(UIHandlerType::InGame), 0.5f);
  // A screen the scene did not give logs and is skipped.
  EXPECT_FLOAT_EQ(handler->FadeOutSingle(UIHandlerType::GameOver), 0);
}

}  // namespace
