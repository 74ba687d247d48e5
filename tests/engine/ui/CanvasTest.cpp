#include <gtest/gtest.h>

#include "UiFixture.h"

namespace ui_test {
namespace {

struct ScaleCase {
  int width, height;
  Canvas::ScaleMode mode;
  float scale;  // output pixels per canvas unit
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, CanvasCoversTheOutputAtTheChosenScale) {
  const ScaleCase& c = GetParam();
  UiWorld ui(c.width, c.height);
  ui.canvas->SetScaleMode(c.mode);
  ui.Frame();
  EXPECT_NEAR(ui.canvas->GetScale(), c.scale, 1e-3f);
  // The canvas is the whole output, whatever its aspect.
  Vec2 size = ui.canvas->GetSize();
  EXPECT_NEAR(size.x * c.scale, c.width, 0.5f);
  EXPECT_NEAR(size.y * c.scale, c.height, 0.5f);
  if (c.mode == Canvas::ScaleMode::Expand) {
    EXPECT_TRUE(size.x >= 1079.9f && size.y >= 1919.9f);
  }
  EXPECT_TRUE(Near(ui.root->GetSize(), size));
  Vec2 p{123, 456};
  EXPECT_TRUE(Near(ui.canvas->ScreenToCanvas(ui.canvas->CanvasToScreen(p)), p, 1e-3f));
  EXPECT_TRUE(Near(ui.canvas->CanvasToScreen(size), {float(c.width), float(c.height)}, 0.5f));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CanvasScaleTest,
    ::testing::Values(ScaleCase{540, 960, Canvas::ScaleMode::Expand, 0.5f},      // the reference aspect
                      ScaleCase{1080, 2340, Canvas::ScaleMode::Expand, 1.0f},    // a tall phone: taller canvas
                      ScaleCase{1200, 1920, Canvas::ScaleMode::Expand, 1.0f},    // wider: wider canvas
                      ScaleCase{800, 600, Canvas::ScaleMode::Expand, 0.3125f},   // landscape window
                      ScaleCase{1080, 2340, Canvas::ScaleMode::Match, 1.10397f}));  // log blend of 1 and 1.21875

// Stretched, corner-anchored and edge-anchored rects under two window shapes.
class CanvasAnchorTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CanvasAnchorTest, AnchorsHoldTheirEdgesAtEveryWindowSize) {
  UiWorld ui(GetParam().first, GetParam().second);
  RectTransform* panel = RectTransform::Create(ui.world, "Panel", ui.root);
  panel->Stretch(10, 20, 30, 40);
  RectTransform* corner = RectTransform::Create(ui.world, "Settings", panel);
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({100, 50});
  corner->SetAnchoredPosition({-5, -5});
  RectTransform* bar = RectTransform::Create(ui.world, "Bar", panel);
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  bar->SetSizeDelta({-20, 80});  // 10 in from each side, 80 high
  ui.Frame();

  Vec2 s = ui.canvas->GetSize();
  Vec2 c[4];
  panel->GetWorldCorners(c);
  EXPECT_TRUE(Near(c[0], {10, 20})) << c[0].x << "," << c[0].y;
  EXPECT_TRUE(Near(c[2], {s.x - 30, s.y - 40}));
  EXPECT_TRUE(Near(panel->GetOffsetMin(), {10, 20}));
  EXPECT_TRUE(Near(panel->GetOffsetMax(), {-30, -40}));
  corner->GetWorldCorners(c);
  EXPECT_TRUE(Near(c[2], {s.x - 35, s.y - 45}));
  EXPECT_TRUE(Near(c[0], {s.x - 135, s.y - 95}));
  bar->GetWorldCorners(c);
  EXPECT_TRUE(Near(c[0], {20, 20}));
  EXPECT_TRUE(Near(c[2], {s.x - 40, 100}));

  // Where a script would touch the button: its centre in output pixels, origin bottom left.
  Vec2 screen;
  ASSERT_TRUE(Canvas::UiScreenCenter(corner->gameObject(), screen));
  EXPECT_TRUE(Near(screen, ui.canvas->CanvasToScreen({s.x - 85, s.y - 70}), 0.01f));
  corner->gameObject()->SetActive(false);
  EXPECT_FALSE(Canvas::UiScreenCenter(corner->gameObject(), screen));
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasAnchorTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 2400}, std::pair{900, 900}));

class RectTransformTest : public ::testing::Test {
 protected:
  UiWorld ui{540, 960};
};

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentRectChanges) {
  RectTransform* parent = ui.Box("Parent", nullptr, {100, 100, 400, 300});
  RectTransform* fill = RectTransform::Create(ui.world, "Fill", parent);
  fill->Stretch(10, 10, 10, 10);
  RectTransform* dot = RectTransform::Create(ui.world, "Dot", fill);
  dot->SetAnchors({1, 0.5f}, {1, 0.5f});
  dot->SetSizeDelta({20, 20});

  parent->SetSizeDelta({600, 500});  // no frame needed: the change reaches the children at once
  EXPECT_TRUE(Near(fill->GetSize(), {580, 480}));
  Vec2 c[4];
  dot->GetWorldCorners(c);
  EXPECT_TRUE(Near((c[0] + c[2]) * 0.5f, {100 + 590, 100 + 250}));

  // Moving the pivot keeps the anchored position: the rect moves around it.
  parent->SetPivot({0.5f, 0.5f});
  parent->GetWorldCorners(c);
  EXPECT_TRUE(Near(c[0], {100 - 300, 100 - 250}));
}

TEST_F(RectTransformTest, TransformMovesReadAsAnchoredPositionAndSurviveRelayout) {
  RectTransform* parent = ui.Box("Parent", nullptr, {0, 0, 400, 400});
  RectTransform* child = RectTransform::Create(ui.world, "Child", parent);
  child->SetAnchors({1, 1}, {1, 1});
  child->SetAnchoredPosition({-50, -50});
  // A tween moves, scales and turns the Transform, not the rect's fields.
  Transform* t = child->transform();
  t->SetLocalPosition(t->GetLocalPosition() + Vec3{0, 30, 0});
  t->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(Near(child->GetAnchoredPosition(), {-50, -20}));
  Vec2 c[4];
  child->GetWorldCorners(c);
  EXPECT_TRUE(Near(c[2] - c[0], {200, 200}));  // drawn at twice its 100 x 100

  parent->SetSizeDelta({500, 500});
  EXPECT_TRUE(Near(child->GetAnchoredPosition(), {-50, -20}));
  EXPECT_TRUE(Near(t->GetLocalPosition().xy(), {500 - 50, 500 - 20}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredLayout) {
  // A popup made loose and then put under a holder, keeping its local layout.
  RectTransform* holder = ui.Box("Holder", nullptr, {100, 200, 600, 800});
  RectTransform* popup = RectTransform::Create(ui.world, "Popup");
  popup->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  popup->SetSizeDelta({300, 200});
  popup->SetAnchoredPosition({0, 50});
  popup->transform()->SetParent(holder->transform(), false);
  ui.Frame();
  Vec2 c[4];
  popup->GetWorldCorners(c);
  EXPECT_TRUE(Near((c[0] + c[2]) * 0.5f, {100 + 300, 200 + 400 + 50}));

  // Kept world position: the anchored position is read against the new parent.
  RectTransform* other = ui.Box("Other", nullptr, {0, 0, 200, 200});
  popup->transform()->SetParent(other->transform(), true);
  ui.Frame();
  popup->GetWorldCorners(c);
  EXPECT_TRUE(Near((c[0] + c[2]) * 0.5f, {400, 650}));
  EXPECT_TRUE(Near(popup->GetAnchoredPosition(), {400 - 100, 650 - 100}));
}

}  // namespace
}  // namespace ui_test
