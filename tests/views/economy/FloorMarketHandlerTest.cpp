// The market panel's slide: its eases, the timer a move started during another keeps, and
// the scroll reset of both tabs.
#include <gtest/gtest.h>

#include "common/EaseFunctionHelper.h"
#include "views/economy/FloorMarketHandler.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace engine;
using namespace ZarvoGames;
using ZarvoGames::Economy::FloorMarketHandler;

class FloorMarketHandlerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.0625f;  // 1/16 s: exact sums, the slide ends after 12 frames

  void SetUp() override {
    RectTransform* rect = RectTransform::Create(w, "MarketPanel");
    rect->SetAnchoredPosition({0, 100});
    panel = rect->gameObject()->AddComponent<FloorMarketHandler>();
    panel->productsScroll = MakeScroll("Products");
    panel->machineScroll = MakeScroll("Machines");
    panel->OnFloorChange.Add([this] { ++changes; });
    Frames(1);
  }
  ScrollRect* MakeScroll(const char* name) {
    RectTransform* view = RectTransform::Create(w, name);
    view->SetSizeDelta({300, 100});
    RectTransform* content = RectTransform::Create(w, "Content", view);
    content->SetSizeDelta({1300, 100});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    return scroll;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Frame(kFrame);
  }
  float Y() const { return panel->rectTransform()->GetAnchoredPosition().y; }

  World w;
  FloorMarketHandler* panel = nullptr;
  int changes = 0;
};

TEST_F(FloorMarketHandlerTest, SlidesDownWithEaseOutSineAndEndsHidden) {
  panel->MoveDown();
  EXPECT_EQ(changes, 1);
  Frames(4);  // 0.25 s of 0.7
  EXPECT_NEAR(Y(), 100 - 600 * EaseFunctionHelper::EaseOutSine(0.25f / 0.7f), 1e-3);
  EXPECT_TRUE(panel->IsPanelUp);  // until the move ends
  Frames(7);  // 0.6875 s: not past 0.7 yet
  EXPECT_TRUE(panel->IsMoving());
  Frames(1);
  EXPECT_FALSE(panel->IsMoving());
  EXPECT_FALSE(panel->IsPanelUp);
  EXPECT_FLOAT_EQ(Y(), -500);

  // After a move ended the next one starts its own timer.
  panel->MoveUp();
  Frames(1);
  EXPECT_NEAR(Y(), -500 + 600 * EaseFunctionHelper::EaseOutBack(0.0625f / 0.7f), 1e-3);
  Frames(11);
  EXPECT_TRUE(panel->IsPanelUp);
  EXPECT_FLOAT_EQ(Y(), 100);
  EXPECT_EQ(changes, 2);
}

TEST_F(FloorMarketHandlerTest, FromAMoveDownToTheNextMoveUpThePanelTakesNoTouches) {
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  panel->panelGroup = group;
  enum class Move { None, Down, Up };
  struct Step {
    Move move;
    int frames;
    bool touches;
  };
  const Step steps[] = {{Move::Down, 0, false},  // at once: it still shows the floor it left
                        {Move::None, 12, false},
                        {Move::Up, 0, true},
                        {Move::Down, 4, false},  // leaving again half-way up
                        {Move::Up, 12, true}};
  for (const Step& s : steps) {
    if (s.move == Move::Down) panel->MoveDown();
    if (s.move == Move::Up) panel->MoveUp();
    Frames(s.frames);
    EXPECT_EQ(group->BlocksRaycasts(), s.touches) << &s - steps;
    EXPECT_EQ(group->IsInteractable(), s.touches) << &s - steps;
  }
}

TEST_F(FloorMarketHandlerTest, AMoveStartedDuringAnotherContinuesItsTimer) {
  panel->MoveDown();
  Frames(4);
  const float reached = Y();
  panel->MoveUp();  // from where the panel is, 0.25 s into the 0.7
  EXPECT_FLOAT_EQ(Y(), reached);
  Frames(1);
  EXPECT_FLOAT_EQ(Y(), 100);  // ease-out back is past 1 by then: held at the panel's place
  Frames(7);  // 0.75 s since the first move began
  EXPECT_FALSE(panel->IsMoving());
  EXPECT_TRUE(panel->IsPanelUp);
  EXPECT_TRUE(panel->IsUp());
  EXPECT_EQ(changes, 2);
}

TEST_F(FloorMarketHandlerTest, EveryMoveScrollsBothTabsBackToTheirFirstRow) {
  for (ScrollRect* s : {panel->productsScroll.Get(), panel->machineScroll.Get()}) {
    s->SetNormalizedPosition({0.8f, 0});
    ASSERT_NEAR(s->GetNormalizedPosition().x, 0.8f, 1e-4);
  }
  panel->MoveDown();
  Frames(2);  // 0.125 s of 0.25: in-out sine is halfway
  for (ScrollRect* s : {panel->productsScroll.Get(), panel->machineScroll.Get()})
    EXPECT_NEAR(s->GetNormalizedPosition().x, 0.4f, 1e-3);
  Frames(2);
  for (ScrollRect* s : {panel->productsScroll.Get(), panel->machineScroll.Get()})
    EXPECT_NEAR(s->GetNormalizedPosition().x, 0, 1e-4);
}

}  // namespace
