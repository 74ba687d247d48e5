#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/ScrollRect.h"

namespace ui_test {
namespace {

// 540 x 960 output: half a pixel per canvas unit.
class ImageTest : public ::testing::Test {
 protected:
  UiWorld ui{540, 960};
  // Canvas point at (s, t) of a rect, 0..1 from its lower left.
  static Vec2 In(Rect r, float s, float t) { return {r.x + s * r.w, r.y + t * r.h}; }
};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Vec2 filled, empty;  // sample points, 0..1 of the rect
};

class ImageFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FillCoversItsShareOfTheRect) {
  const FillCase& c = GetParam();
  const Rect r{100, 100, 400, 400};
  Image* img = ui.Fill(ui.Box("Fill", nullptr, r), kRed);
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(c.method);
  img->SetFillOrigin(c.origin);
  img->SetFillClockwise(c.clockwise);
  img->SetFillAmount(c.amount);
  ui.Frame();
  EXPECT_NEAR(ui.Share(r, kRed), c.amount, 0.02f);
  EXPECT_TRUE(Near(ui.At(In(r, c.filled.x, c.filled.y)), kRed));
  EXPECT_TRUE(Near(ui.At(In(r, c.empty.x, c.empty.y)), kBlack));

  img->SetFillAmount(0);
  ui.Frame();
  EXPECT_EQ(ui.Share(r, kRed), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        FillCase{"VerticalFromBottom", Image::FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        FillCase{"RadialBottomClockwise", Image::FillMethod::Radial360, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        FillCase{"RadialBottomCounter", Image::FillMethod::Radial360, 0, false, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        FillCase{"RadialTopQuarter", Image::FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        FillCase{"RadialLeftThreeQuarters", Image::FillMethod::Radial360, 3, true, 0.75f, {0.5f, 0.9f},
                 {0.25f, 0.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, SlicedImageKeepsItsCornersAtBorderSize) {
  // 30 x 30 sprite with 10 px borders: red corners, green edges, blue centre. At 50 pixels per
  // unit a border is 20 canvas units, 10 output pixels here.
  const Sprite* s = ui.MakeSprite(30, 30, [](int x, int y) {
    bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
    return ex && ey ? kRed : (ex || ey ? kGreen : kBlue);
  }, 50, 10);
  const Rect r{100, 100, 400, 200};
  Image* img = ui.Fill(ui.Box("Panel", nullptr, r), kWhite, s);
  img->SetType(Image::Type::Sliced);
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({r.x + 6, r.y + 6}), kRed));                    // lower left corner
  EXPECT_TRUE(Near(ui.At({r.x + r.w - 6, r.y + r.h - 6}), kRed));        // upper right corner
  EXPECT_TRUE(Near(ui.At({r.x + 6, r.y + r.h / 2}), kGreen));            // left edge
  EXPECT_TRUE(Near(ui.At({r.x + r.w / 2, r.y + r.h - 6}), kGreen));      // top edge
  EXPECT_TRUE(Near(ui.At({r.x + 30, r.y + 30}), kBlue));                 // just past the corner
  EXPECT_TRUE(Near(ui.At({r.x + r.w / 2, r.y + r.h / 2}), kBlue));

  // Simple stretches the whole sprite instead; native size follows pixels per unit.
  img->SetType(Image::Type::Simple);
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({r.x + 30, r.y + 30}), kRed));
  img->SetNativeSize();
  EXPECT_TRUE(Near(img->GetRectTransform()->GetSize(), {60, 60}));
}

// A camera that only clears to blue: the world behind the UI.
struct BlueWorld : CameraSource {
  int CameraDepth() const override { return 0; }
  bool BuildView(int w, int h, View& v) const override {
    v.viewport = {0, 0, float(w), float(h)};
    return true;
  }
  Color Background() const override { return kBlue; }
};

TEST_F(ImageTest, UiDrawsOverTheWorldInHierarchyAndSortOrder) {
  BlueWorld camera;
  ui.graphics.Add(&camera);
  RectTransform* parent = ui.Box("Parent", nullptr, {100, 100, 400, 400});
  ui.Fill(parent, kRed);
  ui.Fill(ui.Box("Child", parent, {50, 50, 100, 100}), kGreen);
  ui.Fill(ui.Box("Later", nullptr, {400, 400, 200, 200}), kYellow);
  // A second canvas made later but sorted below the first.
  RectTransform* lowRoot = RectTransform::Create(ui.world, "LowCanvas");
  lowRoot->gameObject()->AddComponent<Canvas>()->SetSortOrder(-1);
  RectTransform* low = RectTransform::Create(ui.world, "Low", lowRoot);
  low->SetAnchors({0, 0}, {0, 0});
  low->SetPivot({0, 0});
  low->SetSizeDelta({300, 300});
  low->SetAnchoredPosition({50, 50});
  ui.Fill(low, kWhite);
  ui.Frame();

  EXPECT_TRUE(Near(ui.At({900, 1800}), kBlue));   // the world shows where there is no UI
  EXPECT_TRUE(Near(ui.At({200, 200}), kGreen));   // child over parent
  EXPECT_TRUE(Near(ui.At({300, 300}), kRed));
  EXPECT_TRUE(Near(ui.At({450, 450}), kYellow));  // later sibling over the earlier one
  EXPECT_TRUE(Near(ui.At({120, 120}), kRed));     // the higher sort order on top
  EXPECT_TRUE(Near(ui.At({70, 70}), kWhite));
  ui.graphics.Remove(&camera);
}

// Tints vertices from bottom to top, as a gradient would.
struct VerticalTint : Component, MeshModifier {
  Color bottom = kRed, top = kBlue;
  void ModifyMesh(Vertex* v, int count, const Rect& rect) override {
    for (int i = 0; i < count; ++i)
      v[i].color = v[i].color * Color::Lerp(bottom, top, (v[i].position.y - rect.y) / rect.h);
  }
};

TEST_F(ImageTest, GroupAlphaAndMeshModifiersReachTheVertices) {
  RectTransform* faded = ui.Box("Faded", nullptr, {100, 100, 400, 400});
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  ui.Fill(ui.Box("Inner", faded, {0, 0, 400, 400}), kWhite);
  const Rect r{600, 100, 400, 400};
  RectTransform* tinted = ui.Box("Tinted", nullptr, r);
  Image* img = ui.Fill(tinted, kWhite);
  auto* tint = tinted->gameObject()->AddComponent<VerticalTint>();
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({300, 300}), {0.5f, 0.5f, 0.5f, 1}, 0.02f));
  Color low = ui.At({800, 110}), high = ui.At({800, 490});
  EXPECT_GT(low.r, 0.9f);
  EXPECT_LT(low.b, 0.1f);
  EXPECT_GT(high.b, 0.9f);
  EXPECT_LT(high.r, 0.1f);

  tint->bottom = tint->top = kGreen;
  img->SetDirty();
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({800, 300}), kGreen));
  tint->SetEnabled(false);  // no SetDirty needed to drop a modifier
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({800, 300}), kWhite));
}

TEST_F(ImageTest, ScrollViewClipsItsContentToTheViewport) {
  RectTransform* view = ui.Box("View", nullptr, {100, 100, 200, 200});
  view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = ui.Box("Content", view, {0, 0, 600, 200});
  ui.Fill(content, kRed);
  view->gameObject()->GetComponent<ScrollRect>()->SetContent(content);
  ui.Fill(ui.Box("Outside", nullptr, {700, 100, 100, 100}), kGreen);  // not clipped
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({200, 200}), kRed));
  EXPECT_TRUE(Near(ui.At({400, 200}), kBlack));
  EXPECT_TRUE(Near(ui.At({750, 150}), kGreen));
}

}  // namespace
}  // namespace ui_test
