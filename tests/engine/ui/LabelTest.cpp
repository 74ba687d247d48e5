#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Label.h"

namespace ui_test {
namespace {

Label* MakeLabel(UiWorld& ui, Rect r, const char* text, float size) {
  Label* l = ui.Box("Label", nullptr, r)->gameObject()->AddComponent<Label>();
  l->SetText(text);
  l->SetFontSize(size);
  return l;
}

// Lit pixels of the last frame inside a canvas rect, as a canvas rect (x0, y0, x1, y1).
Rect LitBounds(UiWorld& ui, Rect r) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  float s = ui.canvas->GetScale();
  for (float y = r.y; y < r.y + r.h; y += 1 / s)
    for (float x = r.x; x < r.x + r.w; x += 1 / s)
      if (ui.At({x, y}).r > 0.5f) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  return {x0, y0, x1, y1};
}

TEST(LabelTest, TextIsDrawnAtThePixelSizeItShowsAt) {
  UiWorld small(540, 960), large(1080, 1920);
  Label* a = MakeLabel(small, {100, 100, 800, 200}, "Crush 123", 60);
  Label* b = MakeLabel(large, {100, 100, 800, 200}, "Crush 123", 60);
  small.Frame();
  large.Frame();
  ASSERT_TRUE(a->GetTexture() && b->GetTexture());
  // Twice the pixels on the larger output, the same size in canvas units.
  EXPECT_NEAR(b->GetDrawnPixels().y, 2 * a->GetDrawnPixels().y, 3);
  EXPECT_NEAR(b->GetDrawnPixels().x, 2 * a->GetDrawnPixels().x, 4);
  EXPECT_NEAR(a->GetTextSize().x, b->GetTextSize().x, 4);
  EXPECT_NEAR(a->GetTextSize().y, 60 * 1.2f, 20);
}

struct AlignCase {
  TextAlign h;
  TextVAlign v;
  float side;  // 0 left, 0.5 centre, 1 right of the rect
  float vside;
};

class LabelAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(LabelAlignTest, TextSitsWhereItsAlignmentPutsIt) {
  UiWorld ui(540, 960);
  const Rect r{100, 100, 800, 400};
  Label* l = MakeLabel(ui, r, "Hi", 80);
  l->SetAlignment(GetParam().h, GetParam().v);
  ui.Frame();
  Rect lit = LitBounds(ui, r);
  ASSERT_LT(lit.x, lit.w);
  float cx = (lit.x + lit.w) / 2, cy = (lit.y + lit.h) / 2;
  Vec2 size = l->GetTextSize();
  EXPECT_NEAR(cx, r.x + size.x / 2 + (r.w - size.x) * GetParam().side, 20);
  EXPECT_NEAR(cy, r.y + size.y / 2 + (r.h - size.y) * GetParam().vside, 25);
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignTest,
                         ::testing::Values(AlignCase{TextAlign::Left, TextVAlign::Top, 0, 1},
                                           AlignCase{TextAlign::Center, TextVAlign::Middle, 0.5f, 0.5f},
                                           AlignCase{TextAlign::Right, TextVAlign::Bottom, 1, 0}));

TEST(LabelTest, FadesAndUnchangedTextCostNoRedrawAndTouchesPassThrough) {
  UiWorld ui(540, 960);
  RectTransform* under = ui.Box("Buy", nullptr, {100, 100, 800, 200});
  ui.Fill(under, kBlack);
  int clicks = 0;
  under->gameObject()->AddComponent<Button>()->OnClick().Add([&] { ++clicks; });
  Label* l = MakeLabel(ui, {100, 100, 800, 200}, "MMMM", 120);
  ui.Frame();
  int redraws = TextBlock::RedrawCount();
  float full = LitBounds(ui, {100, 100, 800, 200}).w > 0 ? 1 : 0;
  ASSERT_EQ(full, 1);
  l->SetAlpha(0.5f);
  ui.Frame(3);
  EXPECT_EQ(TextBlock::RedrawCount(), redraws);
  Vec2 c = {500, 200};
  float brightest = 0;
  for (float x = 100; x < 900; x += 2) brightest = std::max(brightest, ui.At({x, c.y}).r);
  EXPECT_NEAR(brightest, 0.5f, 0.05f);

  ui.Tap(c);  // labels are not touch targets
  EXPECT_EQ(clicks, 1);
}

TEST(LabelTest, FitterSizesTheRectToTheText) {
  UiWorld ui(540, 960);
  Label* l = MakeLabel(ui, {100, 100, 10, 10}, "12", 50);
  auto* fit = l->gameObject()->AddComponent<ContentSizeFitter>();
  fit->SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  fit->SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  ui.Frame();
  Vec2 shortSize = l->GetRectTransform()->GetSize();
  EXPECT_TRUE(Near(shortSize, l->GetTextSize()));
  l->SetText("12,345,678");
  ui.Frame();
  EXPECT_GT(l->GetRectTransform()->GetSize().x, 3 * shortSize.x);
  EXPECT_FLOAT_EQ(l->GetRectTransform()->GetSize().y, shortSize.y);
}

}  // namespace
}  // namespace ui_test
