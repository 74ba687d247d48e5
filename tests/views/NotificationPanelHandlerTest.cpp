/*
 * Checks the panel's slide, its swipe hint and the tutorial events that open and close it,
 * counting time in frames at 60 a second. Build stores a tutorial step, wires up the manager,
 * panel and handler while activation is held, then releases it and runs one frame. The tests call
 * Appear and Disappear directly or raise the tutorial's events, and the stored step decides
 * whether the handler reacts to those events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/TutorialProgress.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiFixture.h"
#include "model/tutorial/TutorialManager.h"
#include "views/NotificationPanelHandler.h"

namespace {

using namespace engine;
using namespace ZarvoGames;
using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

// The panel starts hidden at y 550; the handler sits on an always-active object beside it.
class NotificationPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { TutorialManager::ResetForTests(); }
  void TearDown() override { TutorialManager::ResetForTests(); }

  // The step is stored before the manager exists, and activation is held until the handler's three
  // fields are set, so neither component wakes with its inputs missing.
  void Build(TutorialStep stored) {
    World& w = u.world;
    test_support::ResumeTutorialAt(w.Service<KeyValueStore>(), stored);
    w.HoldActivation();
    tutorial = w.CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
    panel = RectTransform::Create(w, "NotificationPanel", u.root);
    panel->SetAnchors({0.5f, 1}, {0.5f, 1});
    panel->SetAnchoredPosition({0, 550});
    arrow = RectTransform::Create(w, "Arrow", panel);
    arrow->SetAnchoredPosition({70, 60});
    hint = w.CreateGameObject("SwipeHint", u.root->transform());
    hint->SetActive(false);
    panel->gameObject()->SetActive(false);
    handler = w.CreateGameObject("Notifications", u.root->transform())->AddComponent<NotificationPanelHandler>();
    handler->panel = panel;
    handler->arrowImage = arrow;
    handler->swipeTutorial = hint;
    w.ReleaseActivation();
    u.Frame();
  }
  float Y() const { return panel->GetAnchoredPosition().y; }

  ui_test::UiWorld u{270, 480};
  TutorialManager* tutorial = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* arrow = nullptr;
  GameObject* hint = nullptr;
  NotificationPanelHandler* handler = nullptr;
};

TEST_F(NotificationPanelTest, SlidesDownWithAnOvershootThenShowsTheHintWhileTheArrowBobs) {
  Build(TutorialStep::Finished);
  handler->Appear();
  EXPECT_TRUE(panel->gameObject()->IsActiveSelf());
  // The whole travel is 240 units, from 550 to 310, so less than 25 of them may be covered by now.
  EXPECT_GT(Y(), 525);  // one frame in; out-back starts fast
  float lowest = Y();
  float arrowLow = 1e9f, arrowHigh = -1e9f;
  for (int f = 1; f <= 150; ++f) {
    u.Frame();
    lowest = std::min(lowest, Y());
    arrowLow = std::min(arrowLow, arrow->GetAnchoredPosition().y);
    arrowHigh = std::max(arrowHigh, arrow->GetAnchoredPosition().y);
    if (f == 57) {  // 0.95 s
      EXPECT_FALSE(hint->IsActiveSelf());
    }
    if (f == 60) {  // one bob up after coming up
      EXPECT_TRUE(hint->IsActiveSelf());
      EXPECT_FLOAT_EQ(Y(), 310);
      EXPECT_NEAR(arrow->GetAnchoredPosition().y, 70, 0.05f);
    }
    if (f == 120) {
      EXPECT_NEAR(arrow->GetAnchoredPosition().y, 50, 0.05f);
    }
  }
  // An overshoot of a tenth of the 240-unit travel would be 24 units, reaching 286, inside this
  // band.
  EXPECT_LT(lowest, 300);  // past 310 before settling
  EXPECT_GT(lowest, 270);
  EXPECT_FLOAT_EQ(Y(), 310);
  // The arrow rests at y 60 and swings 10 to either side: 70 at frame 60, 50 at frame 120.
  EXPECT_GE(arrowLow, 50 - 1e-3f);
  EXPECT_LE(arrowHigh, 70 + 1e-3f);
  EXPECT_FLOAT_EQ(arrow->GetAnchoredPosition().x, 70);

  handler->Disappear();
  // The slide out takes about a second, and the panel stays active until it is over: still on
  // after 59 frames, off after 61.
  u.Frame(59);
  EXPECT_TRUE(panel->gameObject()->IsActiveSelf());
  EXPECT_GT(Y(), 500);
  u.Frame(2);
  EXPECT_FALSE(panel->gameObject()->IsActiveSelf());
  EXPECT_FALSE(hint->IsActiveSelf());
  EXPECT_FLOAT_EQ(Y(), 550);
}

TEST_F(NotificationPanelTest, DisappearWhileHiddenDoesNothing) {
  Build(TutorialStep::Finished);
  // 400 is neither the hidden 550 nor the shown 310, so a slide started by mistake would move it.
  panel->SetAnchoredPosition({0, 400});
  handler->Disappear();
  u.Frame(70);
  EXPECT_FALSE(panel->gameObject()->IsActiveSelf());
  EXPECT_FLOAT_EQ(Y(), 400);
}

TEST_F(NotificationPanelTest, TheUpperFloorsStepShowsAndHidesIt) {
  Build(TutorialStep::HireOperator);
  tutorial->OnTutorialStep.Raise(TutorialStep::UpperFloors, 1);  // not the step's start
  tutorial->OnTutorialEnd.Raise(TutorialStep::HireOperator);
  EXPECT_FALSE(panel->gameObject()->IsActiveSelf());
  tutorial->OnTutorialStep.Raise(TutorialStep::UpperFloors, 0);
  u.Frame(70);
  EXPECT_TRUE(hint->IsActiveSelf());
  tutorial->OnTutorialEnd.Raise(TutorialStep::UpperFloors);
  u.Frame(70);
  EXPECT_FALSE(panel->gameObject()->IsActiveSelf());
}

TEST_F(NotificationPanelTest, AFinishedTutorialIsNotHeard) {
  Build(TutorialStep::Finished);
  // The same event opens the panel in the test above; only the stored step differs. One frame is
  // enough, since Appear activates the panel within the call.
  tutorial->OnTutorialStep.Raise(TutorialStep::UpperFloors, 0);
  u.Frame();
  EXPECT_FALSE(panel->gameObject()->IsActiveSelf());
}

}  // namespace
