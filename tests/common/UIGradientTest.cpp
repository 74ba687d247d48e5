/*
 * Checks the gradient components at two levels. The first tests hand small vertex arrays straight
 * to ModifyMesh, which multiplies a colour into each vertex from its place in the rect, or in its
 * own quad for the text variants. The later ones draw boxes and labels through UiWorld, call
 * Frame, and mostly sample pixels with At, so they also cover when a mesh is rebuilt. A plain
 * field change waits for a rebuild, which ChangeColor1 or a SetDirty component brings about, and
 * the last test checks that rebuilding every frame allocates nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/SetDirty.h"
#include "common/UICornersGradient.h"
#include "common/UIGradient.h"
#include "common/UITextCornersGradient.h"
#include "common/UITextGradient.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFixture.h"
#include "support/AllocationCount.h"

namespace {

using namespace ui_test;
using namespace ZarvoGames;

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kPurple{0.5f, 0, 0.5f, 1};  // halfway between red and blue

Color Times(Color a, Color b) { return a * b; }

// Corners of a quad in label order: bottom left, bottom right, top right, top left.
enum Corner { BL, BR, TR, TL };
// Corners run from the bottom left to the right and then up, so the Corner names can serve as
// indices; y grows upwards.
std::array<Vertex, 4> Quad(Rect r, Color c = kWhite) {
  return {Vertex{{r.x, r.y}, c, {}}, Vertex{{r.x + r.w, r.y}, c, {}}, Vertex{{r.x + r.w, r.y + r.h}, c, {}},
          Vertex{{r.x, r.y + r.h}, c, {}}};
}

void ExpectColor(Color actual, Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

class UIGradientTest : public ::testing::Test {
 protected:
  UiWorld ui{540, 960};
  // A rect centred on its pivot, as the graphics hand it over.
  const Rect rect{-100, -25, 200, 50};

  template <class T>
  T* Add(const char* name = "Element") {
    // A new element is made on each call, so two gradients in one test do not tint each other's
    // mesh.
    return ui.Box(name, nullptr, {100, 100, 200, 200})->gameObject()->AddComponent<T>();
  }
};

struct AngleCase {
  const char* name;
  float angle;
  Color vertex;
  Color bl, br, tr, tl;
};

class UIGradientAngleTest : public UIGradientTest, public ::testing::WithParamInterface<AngleCase> {};

// m_color1 red, m_color2 blue.
TEST_P(UIGradientAngleTest, CornersTakeTheGradientTimesTheVertexColour) {
  const AngleCase& c = GetParam();
  auto* g = Add<UIGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  g->m_angle = c.angle;
  auto v = Quad(rect, c.vertex);
  g->ModifyMesh(v.data(), 4, rect);
  ExpectColor(v[BL].color, Times(c.bl, c.vertex), "bottom left");
  ExpectColor(v[BR].color, Times(c.br, c.vertex), "bottom right");
  ExpectColor(v[TR].color, Times(c.tr, c.vertex), "top right");
  ExpectColor(v[TL].color, Times(c.tl, c.vertex), "top left");
}

// m_color1 lies where the angle points: the top at 0, the right at 90, the bottom at 180. With a
// grey vertex, red (1, 0, 0) comes out as (0.5, 0, 0).
INSTANTIATE_TEST_SUITE_P(Angles, UIGradientAngleTest,
                         ::testing::Values(AngleCase{"BottomToTop", 0, kWhite, kBlue, kBlue, kRed, kRed},
                                           AngleCase{"LeftToRight", 90, kWhite, kBlue, kRed, kRed, kBlue},
                                           AngleCase{"TopToBottom", 180, kWhite, kRed, kRed, kBlue, kBlue},
                                           AngleCase{"GreyVertexDarkens", 0, kGrey, kBlue, kBlue, kRed, kRed},
                                           AngleCase{"GreyVertexAt90", 90, kGrey, kBlue, kRed, kRed, kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIGradientTest, GradientIsRelativeToTheRectWhereverItsPivotIs) {
  auto* g = Add<UIGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  const Rect lowerLeftPivot{0, 0, 200, 50};
  // Position is taken as a share of the rect: (100, 25) in 200 by 50 is halfway up, so it gets
  // half red and half blue although the rect starts at 0 rather than at -25.
  std::array<Vertex, 3> v{Vertex{{0, 0}, kWhite, {}}, Vertex{{100, 25}, kWhite, {}}, Vertex{{200, 50}, kWhite, {}}};
  g->ModifyMesh(v.data(), 3, lowerLeftPivot);
  ExpectColor(v[0].color, kBlue, "bottom");
  ExpectColor(v[1].color, kPurple, "middle");
  ExpectColor(v[2].color, kRed, "top");
}

TEST_F(UIGradientTest, RectWithoutAreaKeepsItsColours) {
  auto* g = Add<UIGradient>();
  g->m_color1 = kRed;
  g->m_ignoreRatio = false;
  auto* corners = Add<UICornersGradient>("Corners");
  corners->m_topLeftColor = kGreen;
  // With a width of 0, dividing by the width would give no usable share of the rect, so the
  // vertices must keep their grey.
  const Rect flat{0, 0, 0, 50};
  auto v = Quad(flat, kGrey);
  g->ModifyMesh(v.data(), 4, flat);
  corners->ModifyMesh(v.data(), 4, flat);
  for (const Vertex& x : v) ExpectColor(x.color, kGrey, "untouched");
}

TEST_F(UIGradientTest, CornersGradientBlendsItsFourColoursAcrossTheRect) {
  auto* g = Add<UICornersGradient>();
  g->m_bottomLeftColor = kRed;
  g->m_bottomRightColor = kGreen;
  g->m_topRightColor = kBlue;
  g->m_topLeftColor = kBlack;
  std::array<Vertex, 5> v{};
  auto q = Quad(rect, kGrey);
  std::copy(q.begin(), q.end(), v.begin());
  // At the centre the four corners weigh a quarter each: red, green and blue appear once apiece,
  // giving 0.25 per channel, and the alphas add up to 1.
  v[4] = {rect.Center(), kWhite, {}};
  g->ModifyMesh(v.data(), 5, rect);
  ExpectColor(v[BL].color, Times(kRed, kGrey), "bottom left");
  ExpectColor(v[BR].color, Times(kGreen, kGrey), "bottom right");
  ExpectColor(v[TR].color, Times(kBlue, kGrey), "top right");
  ExpectColor(v[TL].color, Times(kBlack, kGrey), "top left");
  ExpectColor(v[4].color, {0.25f, 0.25f, 0.25f, 1}, "centre");
}

// Three characters' quads at different places: each gets the whole gradient.
TEST_F(UIGradientTest, TextGradientsRepeatOnEveryQuad) {
  auto* g = Add<UITextGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  auto* corners = Add<UITextCornersGradient>("Corners");
  corners->m_bottomLeftColor = kRed;
  corners->m_bottomRightColor = kGreen;
  corners->m_topRightColor = kBlue;
  corners->m_topLeftColor = kBlack;
  std::vector<Vertex> text, cornered;
  for (Rect r : {Rect{-90, -20, 40, 40}, Rect{-30, -10, 30, 20}, Rect{40, 0, 50, 25}}) {
    auto q = Quad(r, kGrey);
    text.insert(text.end(), q.begin(), q.end());
  }
  // Copied before either gradient runs, so both start from the same grey vertices and not from
  // each other's result.
  cornered = text;
  g->ModifyMesh(text.data(), static_cast<int>(text.size()), rect);
  corners->ModifyMesh(cornered.data(), static_cast<int>(cornered.size()), rect);
  for (size_t i = 0; i < text.size(); i += 4) {
    ExpectColor(text[i + BL].color, Times(kBlue, kGrey), "bottom left");
    ExpectColor(text[i + BR].color, Times(kBlue, kGrey), "bottom right");
    ExpectColor(text[i + TR].color, Times(kRed, kGrey), "top right");
    ExpectColor(text[i + TL].color, Times(kRed, kGrey), "top left");
    ExpectColor(cornered[i + BL].color, Times(kRed, kGrey), "corners bottom left");
    ExpectColor(cornered[i + BR].color, Times(kGreen, kGrey), "corners bottom right");
    ExpectColor(cornered[i + TR].color, Times(kBlue, kGrey), "corners top right");
    ExpectColor(cornered[i + TL].color, Times(kBlack, kGrey), "corners top left");
  }
}

// Sum of red and blue (and in alpha, the count) of the lit pixels of a canvas rect, split
// into its lower and upper halves.
struct Halves {
  Color lower{0, 0, 0, 0}, upper{0, 0, 0, 0};
};
// A first pass finds the lowest and highest lit rows, and a second sums the colours on either side
// of their midpoint. With nothing lit, y0 stays above y1, the second loop does not run and both
// counts are 0, so callers must check alpha before dividing by it.
Halves LitHalves(UiWorld& ui, Rect r) {
  // Steps of 1 / s move one pixel at a time: at a scale of 0.5 that is 2 canvas units.
  const float s = ui.canvas->GetScale();
  float y0 = 1e9f, y1 = -1e9f;
  auto lit = [](Color c) { return c.r + c.b > 0.5f; };
  for (float y = r.y; y < r.y + r.h; y += 1 / s)
    for (float x = r.x; x < r.x + r.w; x += 1 / s)
      if (lit(ui.At({x, y}))) y0 = std::min(y0, y), y1 = std::max(y1, y);
  Halves h;
  for (float y = y0; y <= y1; y += 1 / s)
    for (float x = r.x; x < r.x + r.w; x += 1 / s) {
      Color c = ui.At({x, y});
      if (!lit(c)) continue;
      Color& sum = y < (y0 + y1) / 2 ? h.lower : h.upper;
      // Alpha serves as a pixel counter here; red over alpha is then the mean red of a half.
      sum = {sum.r + c.r, 0, sum.b + c.b, sum.a + 1};
    }
  return h;
}

// Drawn for real: the label's own quad is red at the top and blue at the bottom.
TEST_F(UIGradientTest, LabelTextShowsTheGradientTopToBottom) {
  const Rect r{100, 400, 800, 300};
  Label* label = ui.Box("Label", nullptr, r)->gameObject()->AddComponent<Label>();
  label->SetText("HHH");
  label->SetFontSize(200);
  auto* g = label->gameObject()->AddComponent<UITextGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  ui.Frame();
  Halves h = LitHalves(ui, r);
  ASSERT_GT(h.upper.a, 0);
  ASSERT_GT(h.lower.a, 0);
  // The ink covers the middle of the quad only, so compare the halves' shares.
  EXPECT_GT(h.upper.r / h.upper.a, h.lower.r / h.lower.a + 0.1f);
  EXPECT_GT(h.lower.b / h.lower.a, h.upper.b / h.upper.a + 0.1f);
  EXPECT_GT(h.upper.r, h.upper.b);
  EXPECT_GT(h.lower.b, h.lower.r);
}

// Drawn for real, a glyph at a time: the short "o" runs from blue to red over its own height,
// as the tall "H" does, and the outline keeps its own colour.
TEST_F(UIGradientTest, EachCharacterOfALabelGetsTheWholeGradient) {
  const Rect r{100, 400, 800, 400};
  Label* label = ui.Box("Label", nullptr, r)->gameObject()->AddComponent<Label>();
  label->SetText("Ho");
  label->SetFontSize(300);
  label->SetOutline(8, kGreen);
  auto* g = label->gameObject()->AddComponent<UITextGradient>();
  g->m_color1 = kRed;
  g->m_color2 = kBlue;
  ui.Frame();
  ASSERT_TRUE(label->IsDrawnPerGlyph());

  // Red's share of the face pixels in the top and bottom rows of each half of the text.
  const float s = ui.canvas->GetScale();
  // The low green limit keeps outline pixels, and those where outline and face mix strongly, out
  // of the letter's measured height.
  auto face = [](Color c) { return c.r + c.b > 0.5f && c.g < 0.3f; };
  int outline = 0;  // pixels of the pure outline colour
  struct Ink {
    float top = -1e9f, bottom = 1e9f;
  } ink[2];
  for (float y = r.y; y < r.y + r.h; y += 1 / s)
    for (float x = r.x; x < r.x + r.w; x += 1 / s) {
      const Color c = ui.At({x, y});
      outline += Near(c, kGreen, 0.1f);
      if (!face(c)) continue;
      // H and o are told apart by the middle of the box, x = 500, so the text has to straddle it.
      Ink& i = ink[x < r.x + r.w / 2 ? 0 : 1];
      i.top = std::max(i.top, y);
      i.bottom = std::min(i.bottom, y);
    }
  // Red against red plus blue cancels out edge softening, which dims both alike; 1 is pure
  // m_color1 and 0 is pure m_color2.
  auto redShare = [&](int half, float y0, float y1) {
    float red = 0, all = 0;
    for (float y = y0; y <= y1; y += 1 / s)
      for (float x = r.x + half * r.w / 2; x < r.x + (half + 1) * r.w / 2; x += 1 / s) {
        const Color c = ui.At({x, y});
        if (face(c)) red += c.r, all += c.r + c.b;
      }
    return all > 0 ? red / all : -1;
  };
  for (int half : {0, 1}) {
    ASSERT_GT(ink[half].top, ink[half].bottom) << half;
    // With ink 200 units high the band is 24. A gradient running from 1 to 0 over that height
    // averages 0.94 in the top band and 0.06 in the bottom one, which leaves room to the limits
    // 0.8 and 0.2.
    const float band = (ink[half].top - ink[half].bottom) * 0.12f;
    EXPECT_GT(redShare(half, ink[half].top - band, ink[half].top), 0.8f) << "top of " << "Ho"[half];
    EXPECT_LT(redShare(half, ink[half].bottom, ink[half].bottom + band), 0.2f) << "bottom of " << "Ho"[half];
  }
  EXPECT_LT(ink[1].top, ink[0].top - 30);  // the o is the shorter one
  EXPECT_GT(outline, 2000);  // about 4 pixels wide around both letters
}

TEST_F(UIGradientTest, ChangeColorAndSetDirtyShowChangesOnTheNextFrame) {
  RectTransform* rt = ui.Box("Face", nullptr, {100, 100, 400, 400});
  ui.Fill(rt, kWhite);
  auto* g = rt->gameObject()->AddComponent<UIGradient>();
  g->m_color1 = g->m_color2 = kRed;
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({300, 300}), kRed));

  g->m_color1 = g->m_color2 = kGreen;  // a plain field change waits for a rebuild
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({300, 300}), kRed));
  // The rebuild this triggers also picks up the green assigned to m_color2 above, hence blue over
  // green.
  g->ChangeColor1(kBlue);
  ui.Frame();
  // The box spans y from 100 to 500, so 490 is 0.975 of the way up: 2.5% of the other colour is
  // left, inside the 0.06 tolerance.
  EXPECT_TRUE(Near(ui.At({300, 490}), kBlue, 0.06f));
  EXPECT_TRUE(Near(ui.At({300, 110}), kGreen, 0.06f));

  // From here each frame rebuilds the mesh, so plain field writes show without ChangeColor1.
  rt->gameObject()->AddComponent<SetDirty>();
  g->m_color1 = g->m_color2 = kYellow;
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({300, 300}), kYellow));
  g->m_color1 = g->m_color2 = kWhite;
  ui.Frame();
  EXPECT_TRUE(Near(ui.At({300, 300}), kWhite));
}

TEST_F(UIGradientTest, SteadyFramesDoNotAllocateEvenWhenRebuiltEveryFrame) {
  RectTransform* face = ui.Box("Face", nullptr, {100, 100, 400, 400});
  ui.Fill(face, kWhite);
  face->gameObject()->AddComponent<UIGradient>()->m_color1 = kRed;
  face->gameObject()->AddComponent<SetDirty>();
  RectTransform* text = ui.Box("Text", nullptr, {100, 600, 800, 200});
  text->gameObject()->AddComponent<Label>()->SetText("12.3k");
  text->gameObject()->AddComponent<UITextGradient>()->m_color2 = kYellow;
  text->gameObject()->AddComponent<UITextCornersGradient>()->m_topLeftColor = kGreen;
  text->gameObject()->AddComponent<SetDirty>();
  // Three frames come first so that one-time allocations, such as growing buffers, are done before
  // the counter is read.
  ui.Frame(3);
  long before = gAllocations;
  ui.Frame(30);
  EXPECT_EQ(gAllocations - before, 0);
}

}  // namespace
