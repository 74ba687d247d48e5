#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "views/GenericScroller.h"

namespace {

using namespace engine;
using namespace ZarvoGames;
using Touch = GenericScroller::TouchFrame;

constexpr float kDt = 1 / 60.0f;

// A main camera on the default 1080 x 1920 output (5.76 world units wide) scrolling down
// a 20-unit-tall column of content: the 300-pixel overshoot is 0.08 of the travel.
class GenericScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = world.CreateGameObject("Camera");
    cam->SetTag(Camera::kMainTag);
    cam->AddComponent<Camera>();
    scroller = cam->AddComponent<GenericScroller>();
    GameObject* content = world.CreateGameObject("Content");
    auto* column = world.CreateGameObject("Column", content->transform())->AddComponent<SpriteRenderer>();
    column->SetDrawMode(SpriteDrawMode::Sliced);
    column->SetSize({4, 20});
    scroller->contentParent = content->transform();
    world.Frame(kDt);  // starts: initialises
  }
  float Limit() const { return scroller->ScreenToWorldUnit() * scroller->verticalOvershoot / 20; }
  void Drag(float dy) { scroller->Scroll({true, false, {0, dy}}, kDt); }
  void Release() { scroller->Scroll({false, true, {}}, kDt); }
  void Idle(float seconds) {
    for (int n = static_cast<int>(seconds * 60 + 0.5f); n > 0; --n) scroller->Scroll({}, kDt);
  }
  float Y() const { return scroller->transform()->GetPosition().y; }

  World world;
  GenericScroller* scroller = nullptr;
};

TEST_F(GenericScrollerTest, MeasuresTheContentAndMapsTheTravelTopToBottom) {
  EXPECT_FLOAT_EQ(scroller->ContentHeight(), 20);
  EXPECT_FLOAT_EQ(scroller->ContentTop(), 10);
  EXPECT_FLOAT_EQ(scroller->ContentBottom(), -10);
  EXPECT_NEAR(scroller->ScreenToWorldUnit(), 5.76f / 1080, 1e-6f);
  scroller->paddingTop = 2;
  scroller->paddingBottom = 3;
  scroller->VerticalT = 0.25f;
  scroller->Scroll({}, kDt);
  EXPECT_FLOAT_EQ(Y(), 8 + (-7 - 8) * 0.25f);
}

TEST_F(GenericScrollerTest, PastTheEndTheViewGivesWayThenSpringsBack) {
  // A finger move that would reach -0.5 x limit goes half as far.
  const float pixels = -0.5f * Limit() * 20 / scroller->ScreenToWorldUnit();
  Drag(pixels);
  EXPECT_NEAR(scroller->VerticalT, -0.25f * Limit(), 1e-5f);
  // Held there the view stays; a huge pull cannot take it past the band.
  Drag(0);
  Drag(-100000);
  for (int i = 0; i < 60; ++i) Drag(0);
  EXPECT_NEAR(scroller->VerticalT, -0.25f * Limit(), 1e-5f);
  EXPECT_GT(Y(), 10);  // above the top of the content
  Release();
  Idle(6);
  EXPECT_NEAR(scroller->VerticalT, 0, 1e-3f);  // eases in, from -0.02
  EXPECT_NEAR(Y(), 10, 1e-2f);
}

TEST_F(GenericScrollerTest, AFlingKeepsTheStrongestRecentDragAndFadesToAStop) {
  scroller->VerticalT = 0.3f;
  Drag(20);
  Drag(40);
  Drag(10);  // the fling forgets the stronger 40 only gradually
  Release();
  EXPECT_NEAR(scroller->Momentum().y, 40 - 30 * 10 * kDt, 1e-4f);
  float last = scroller->VerticalT, lastStep = 1;
  for (int i = 0; i < 30; ++i) {
    Idle(kDt);
    const float step = scroller->VerticalT - last;
    EXPECT_GT(step, 0);
    EXPECT_LT(step, lastStep);
    last = scroller->VerticalT;
    lastStep = step;
  }
  Idle(10);
  EXPECT_EQ(scroller->Momentum().y, 0);  // below 0.1 pixels a frame it stops
  last = scroller->VerticalT;
  Idle(1);
  EXPECT_EQ(scroller->VerticalT, last);
}

TEST_F(GenericScrollerTest, SwitchingScrollingOffDropsTheMomentum) {
  scroller->VerticalT = 0.5f;
  Drag(30);
  Release();
  scroller->SetScrollEnabled(false);
  Idle(1);
  const float t = scroller->VerticalT;
  scroller->SetScrollEnabled(true);
  EXPECT_EQ(scroller->Momentum().y, 0);
  Idle(1);
  EXPECT_EQ(scroller->VerticalT, t);
}

}  // namespace
