#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace ui_test {
namespace {

// A 400 x 300 horizontal view on a 1200 wide row; drags past 20 canvas units (10 pixels).
class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RectTransform* viewRect = ui.Box("View", nullptr, {100, 500, 400, 300});
    ui.Fill(viewRect, {0.2f, 0.2f, 0.2f, 1});
    view = viewRect->gameObject()->AddComponent<ScrollRect>();
    view->SetVertical(false);
    content = ui.Box("Content", viewRect, {0, 0, 1200, 300});
    view->SetContent(content);
    RectTransform* b = ui.Box("Buy", content, {20, 50, 150, 200});
    ui.Fill(b, kWhite);
    button = b->gameObject()->AddComponent<Button>();
    button->OnClick().Add([this] { ++clicks; });
    button->OnUp().Add([this] { ++ups; });
    RectTransform* far = ui.Box("Far", content, {500, 50, 100, 200});  // starts outside the view
    ui.Fill(far, kWhite);
    far->gameObject()->AddComponent<Button>()->OnClick().Add([this] { ++farClicks; });
    ui.Frame();
  }
  float X() const { return content->GetAnchoredPosition().x; }

  UiWorld ui{540, 960};
  ScrollRect* view = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0, ups = 0, farClicks = 0;
};

TEST_F(ScrollRectTest, DragsThatBeginOnAButtonScrollAndCancelItsClick) {
  ui.Down({200, 650});
  ui.Move({210, 650});  // under the threshold: still a tap
  ui.Up({210, 650});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(X(), 0);

  ui.Down({200, 650});
  ui.Move({150, 650});  // past the threshold: the view takes the finger
  EXPECT_TRUE(view->IsDragging());
  EXPECT_EQ(ups, 2);  // the button is released at once (a hold stops repeating)
  ui.Move({50, 650});
  EXPECT_NEAR(X(), -100, 1e-3f);
  ui.Up({50, 650});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ups, 2);
}

TEST_F(ScrollRectTest, MomentumDecaysAfterAFlingAndStopsAtTheEnd) {
  ui.Down({450, 650});
  for (float x : {420.0f, 370.0f, 320.0f, 270.0f}) ui.Move({x, 650});
  ui.Up({270, 650});
  float v0 = view->GetVelocity().x;
  ASSERT_LT(v0, -500);
  float lastX = X(), lastV = v0;
  for (int i = 0; i < 10; ++i) {
    ui.Frame();
    EXPECT_LT(X(), lastX);                             // keeps going the way it was flung
    EXPECT_GT(view->GetVelocity().x, lastV);           // ever slower
    EXPECT_NEAR(view->GetVelocity().x / lastV, std::pow(0.135f, 1 / 60.0f), 1e-3f);
    lastX = X();
    lastV = view->GetVelocity().x;
  }
  // A softer fling: comes to rest inside, velocity exactly zero.
  view->SetVelocity({-300, 0});
  ui.Frame(240);
  EXPECT_EQ(view->GetVelocity().x, 0);
  EXPECT_GE(X(), -800);
  // A hard one runs into the end and is pulled back onto it.
  view->SetVelocity({-20000, 0});
  ui.Frame(120);
  EXPECT_NEAR(X(), -800, 0.5f);
  EXPECT_EQ(view->GetVelocity().x, 0);
}

TEST_F(ScrollRectTest, RowsOutsideTheViewportTakeNoTouches) {
  ui.Tap({650, 650});  // on screen, but clipped away
  EXPECT_EQ(farClicks, 0);
  view->SetNormalizedPosition({0.25f, 0});  // 200 to the left: now at 400..500
  ui.Frame();
  ui.Tap({450, 650});
  EXPECT_EQ(farClicks, 1);
}

struct EndCase {
  ScrollRect::Movement movement;
  bool overshoots, returns;
};

class ScrollEndTest : public ScrollRectTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollEndTest, DraggingPastTheStart) {
  view->SetMovement(GetParam().movement);
  ui.Down({300, 650});
  ui.Move({350, 650});
  ui.Move({500, 650});  // 150 past the left end once the drag began at 350
  float during = X();
  if (GetParam().overshoots) {
    EXPECT_GT(during, 0);
    if (GetParam().returns) {
      EXPECT_LT(during, 150);  // rubber band: less than the finger
    }
  } else {
    EXPECT_EQ(during, 0);
  }
  ui.Up({500, 650});
  ui.Frame(60);
  if (GetParam().returns) {
    EXPECT_NEAR(X(), 0, 0.5f);
  } else {
    EXPECT_GE(X(), during);  // nothing pulls it back; it drifts on
  }
}

INSTANTIATE_TEST_SUITE_P(Movements, ScrollEndTest,
                         ::testing::Values(EndCase{ScrollRect::Movement::Elastic, true, true},
                                           EndCase{ScrollRect::Movement::Clamped, false, true},
                                           EndCase{ScrollRect::Movement::Unrestricted, true, false}));

TEST_F(ScrollRectTest, NormalizedPositionSpansTheHiddenLength) {
  Vec2 seen{-1, -1};
  view->OnValueChanged().Add([&](Vec2 p) { seen = p; });
  view->SetNormalizedPosition({1, 0});
  EXPECT_NEAR(X(), -800, 1e-3f);
  view->SetNormalizedPosition({0.25f, 0});
  EXPECT_NEAR(X(), -200, 1e-3f);
  EXPECT_NEAR(view->GetNormalizedPosition().x, 0.25f, 1e-5f);
  ui.Frame();
  EXPECT_NEAR(seen.x, 0.25f, 1e-5f);
  // Content no wider than the view has nowhere to go.
  content->SetSizeDelta({300, 300});
  view->SetNormalizedPosition({1, 0});
  EXPECT_NEAR(X(), 0, 1e-3f);
}

}  // namespace
}  // namespace ui_test
