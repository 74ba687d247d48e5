#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GlyphSheet.h"
#include "engine/ui/Label.h"
#include "engine/ui/MeshModifier.h"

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

// Asks for a quad per glyph and keeps the vertices it is handed; colours nothing.
struct GlyphProbe : Component, MeshModifier {
  std::vector<Vertex> seen;
  void ModifyMesh(Vertex* vertices, int count, const Rect&) override { seen.assign(vertices, vertices + count); }
  bool ColoursEachGlyph() const override { return true; }
};

// The last frame's pixels inside a canvas rect, row by row.
struct Picture {
  int width = 0, height = 0;
  std::vector<Color> pixels;
  Color At(int x, int y) const { return pixels[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)]; }
};
Picture Grab(UiWorld& ui, Rect r) {
  Picture p;
  const float s = ui.canvas->GetScale();
  p.width = static_cast<int>(r.w * s);
  p.height = static_cast<int>(r.h * s);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.pixels.push_back(ui.At({r.x + (x + 0.5f) / s, r.y + (y + 0.5f) / s}));
  return p;
}

// Share of the lit pixels of a with no pixel of the same colour in b within one pixel: the
// rasteriser may round a small quad's edge the other way, but nothing may move further.
float Differing(const Picture& a, const Picture& b) {
  int lit = 0, differ = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Color c = a.At(x, y);
      if (Near(c, kBlack, 0.05f)) continue;
      ++lit;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = Near(c, b.At(x + dx, y + dy), 0.12f);
      differ += !found;
    }
  return lit ? static_cast<float>(differ) / lit : 1;
}

struct GlyphCase {
  const char* name;
  const char* text;
  TextAlign align;
  float outline;
  Vec2 shadow;
  int inked;  // glyphs with ink
};

class LabelGlyphTest : public ::testing::TestWithParam<GlyphCase> {};

// Kerning, glyphs reaching left of their pen, spaces, lines, outline and shadow: the quads
// land on the pixels the one texture has, and the modifier is handed the face quads only.
TEST_P(LabelGlyphTest, QuadPerGlyphDrawsWhatTheTextureDraws) {
  const GlyphCase& c = GetParam();
  UiWorld ui(540, 960);
  const Rect r{40, 300, 1000, 500};
  Label* l = MakeLabel(ui, r, c.text, 110);
  l->SetAlignment(c.align);
  l->SetColor(kRed);
  if (c.outline > 0) l->SetOutline(c.outline, kBlue);
  if (c.shadow.x != 0) l->SetShadow(c.shadow, kGreen);
  ui.Frame();
  ASSERT_FALSE(l->IsDrawnPerGlyph());
  const Texture* texture = l->GetTexture();
  const Picture whole = Grab(ui, r);

  auto* probe = l->gameObject()->AddComponent<GlyphProbe>();
  ui.Frame();
  ASSERT_TRUE(l->IsDrawnPerGlyph());
  EXPECT_NE(l->GetTexture(), texture);
  EXPECT_LT(Differing(whole, Grab(ui, r)), 0.01f);
  ASSERT_EQ(probe->seen.size(), 4u * c.inked);
  for (const Vertex& v : probe->seen) EXPECT_TRUE(Near(v.color, kRed)) << "face quads only";

  probe->SetEnabled(false);
  ui.Frame();
  EXPECT_FALSE(l->IsDrawnPerGlyph());
  EXPECT_EQ(l->GetTexture(), texture);
  EXPECT_LT(Differing(whole, Grab(ui, r)), 0.001f);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelGlyphTest,
    ::testing::Values(GlyphCase{"Kerned", "AVAWAY To", TextAlign::Center, 0, {}, 8},
                      GlyphCase{"OutlinedAndShadowed", "jfj 12,345.6k", TextAlign::Left, 5, {4, -5}, 12},
                      GlyphCase{"TwoLines", "LEVEL 12\nWAVE", TextAlign::Right, 3, {}, 11}),
    [](const auto& info) { return std::string(info.param.name); });

// Glyphs drawn later grow the shared sheet: a label drawn before still shows its glyphs.
TEST(LabelTest, GlyphsSurviveTheSheetGrowing) {
  UiWorld ui(1080, 1920);
  Label* first = MakeLabel(ui, {40, 1400, 1000, 400}, "Ab", 200);
  first->gameObject()->AddComponent<GlyphProbe>();
  ui.Frame();
  const Picture before = Grab(ui, {40, 1400, 1000, 400});
  const GlyphSheet* sheet = ui.world.Service<GlyphAtlas>().Sheet(
      ui.graphics, ui.world.Service<Fonts>().Get(first->GetFont(), 200), nullptr, 0);
  ASSERT_NE(sheet, nullptr);
  const int generation = sheet->Generation();
  std::string all;
  for (char ch = '!'; ch <= '~'; ++ch) all += ch;
  Label* second = MakeLabel(ui, {0, 0, 1080, 1300}, all.c_str(), 200);
  second->SetWrap(true);
  second->gameObject()->AddComponent<GlyphProbe>();
  const int drawn = GlyphSheet::DrawCount();
  ui.Frame();
  EXPECT_GT(GlyphSheet::DrawCount(), drawn + 80);
  EXPECT_GT(sheet->Generation(), generation);
  EXPECT_LT(Differing(before, Grab(ui, {40, 1400, 1000, 400})), 0.01f);
}

struct FitCase {
  const char* name;
  const char* text;
  Vec2 rect;
  bool wrap;
  float expectLow, expectHigh;  // the shown font size
};

class LabelBestFitTest : public ::testing::TestWithParam<FitCase> {};

// Font size 60, at least 24.
TEST_P(LabelBestFitTest, TextShrinksUntilItFitsItsRect) {
  const FitCase& c = GetParam();
  UiWorld ui(1080, 1920);
  Label* l = MakeLabel(ui, {100, 100, c.rect.x, c.rect.y}, c.text, 60);
  l->SetWrap(c.wrap);
  l->SetOutline(4, kBlue);
  l->SetBestFit(true, 24);
  ui.Frame();
  const float shown = l->GetShownFontSize();
  EXPECT_GE(shown, c.expectLow);
  EXPECT_LE(shown, c.expectHigh);
  if (shown > 24) {
    EXPECT_LE(l->GetTextSize().x, c.rect.x);
    // Each line needs its font size of height; only the outline and line gaps may overflow.
    EXPECT_LE(l->GetTextSize().y, c.rect.y + 2 * 4 + 1);
  }
  // The layout still asks for the full size, so a rect sized to the text needs no shrinking.
  Label* full = MakeLabel(ui, {100, 600, 2000, 1000}, c.text, 60);
  full->SetWrap(c.wrap);
  full->SetOutline(4, kBlue);
  if (!c.wrap) {
    EXPECT_FLOAT_EQ(l->GetPreferredSize(0), full->GetPreferredSize(0));
  }
  // A shorter text grows back.
  l->SetText(".");
  ui.Frame();
  EXPECT_FLOAT_EQ(l->GetShownFontSize(), std::min(60.0f, c.rect.y));
}

INSTANTIATE_TEST_SUITE_P(
    Rects, LabelBestFitTest,
    ::testing::Values(FitCase{"Fits", "SIZE", {400, 100}, false, 60, 60},
                      FitCase{"TooWide", "PRODUCTION", {236, 80}, false, 30, 44},
                      FitCase{"LongWordWraps", "PRODUCTION", {236, 80}, true, 30, 44},
                      FitCase{"TooManyLines", "SWIPE DOWN TO SEE YOUR NEW FLOOR", {500, 130}, true, 26, 52},
                      FitCase{"StopsAtTheMinimum", "A VERY LONG CAPTION INDEED", {120, 40}, false, 24, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// A counting number keeps its size while it still fits, so it does not wobble with the width
// of each digit; a text of another length is fitted afresh.
TEST(LabelTest, BestFitHoldsItsSizeForATextOfTheSameLength) {
  UiWorld ui(1080, 1920);
  Label* l = MakeLabel(ui, {100, 100, 10000, 200}, "1111", 100);
  const float narrow = l->GetTextSize().x, wide = (l->SetText("0000"), l->GetTextSize().x);
  ASSERT_GT(wide, narrow * 1.2f);
  l->GetRectTransform()->SetSizeDelta({(narrow + wide) / 2, 200});
  l->SetBestFit(true);
  ui.Frame();
  const float fitted = l->GetShownFontSize();
  ASSERT_LT(fitted, 100);
  l->SetText("1111");  // would fit at full size
  ui.Frame();
  EXPECT_EQ(l->GetShownFontSize(), fitted);
  l->SetText("111");
  ui.Frame();
  EXPECT_EQ(l->GetShownFontSize(), 100);
}

}  // namespace
}  // namespace ui_test
