/*
 * Checks how TextBlock turns a string, a style and an optional icon into a texture, and when it
 * does so again. Layout is tested through the block's size alone, mostly by comparing two strings,
 * so no exact font metrics are needed. Looks are tested by handing the texture to an overlay,
 * running a frame and reading the output back, so a block has to be shown before its pixels are
 * read.
 */
#include "engine/render/Text.h"

#include "RenderFixture.h"

namespace render_test {
namespace {

// Draws a texture 1:1 with its top left at the output's top left.
struct Blit : OverlayDrawable {
  // A plain pointer that keeps nothing alive: Show replaces it before each frame it runs.
  const Texture* texture = nullptr;
  void DrawOverlay(Graphics& g) override {
    if (!texture) return;
    float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    Vertex v[4] = {{{0, 0}, Color::White(), {0, 0}}, {{w, 0}, Color::White(), {1, 0}},
                   {{w, h}, Color::White(), {1, 1}}, {{0, h}, Color::White(), {0, 1}}};
    // Two triangles share the diagonal from the top left (0) to the bottom right (2).
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    g.DrawGeometry(texture, v, 4, idx, 6);
  }
};

class TextTest : public RenderTest {
 protected:
  // The base set-up comes first because it initialises the graphics that the overlay is added to.
  void SetUp() override {
    RenderTest::SetUp();
    style.size = 24;
    style.align = TextAlign::Left;
    graphics.Add(&blit);
  }
  // The overlay is a member of this class and dies before the world in the base class, so Graphics
  // has to let go of it here.
  void TearDown() override { graphics.Remove(&blit); }
  Vec2 SizeOf(std::string_view text, const TextStyle& s, const Sprite* icon = nullptr) {
    TextBlock b;
    b.Set(graphics, text, s, icon);
    return b.Size();
  }
  void Show(const TextBlock& b) {
    blit.texture = b.GetTexture();
    Frame();
  }
  // Mean x of the bright pixels in a band of rows, or -1.
  float MeanBrightX(int y0, int y1, int width) const {
    // White text over the 0.2 background gives a green of 0.2 + 0.8 x coverage, so the 0.6 limit
    // counts pixels that are more than half covered.
    float sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y).g > 0.6f) sum += x, ++n;
    return n ? sum / n : -1;
  }

  TextStyle style;
  Blit blit;
};

TEST_F(TextTest, RedrawsOnlyWhenTextStyleOrIconChange) {
  SurfacePtr red = Paint(4, 4, [](int, int) { return kRed; });
  const Sprite* icon = Library().CreateSprite("test/icon", red.get());
  TextBlock block;
  // The counter is shared by all blocks, so only the difference from here on means anything.
  const int start = TextBlock::RedrawCount();
  EXPECT_TRUE(block.Set(graphics, "$ 120", style));
  EXPECT_FALSE(block.Set(graphics, "$ 120", style));
  EXPECT_EQ(TextBlock::RedrawCount(), start + 1);
  ASSERT_NE(block.GetTexture(), nullptr);

  style.color = kRed;
  EXPECT_TRUE(block.Set(graphics, "$ 120", style));
  EXPECT_FALSE(block.Set(graphics, "$ 120", style));
  EXPECT_TRUE(block.Set(graphics, "$ 121", style));
  EXPECT_TRUE(block.Set(graphics, "$ 121", style, icon));
  EXPECT_FALSE(block.Set(graphics, "$ 121", style, icon));
  // The four are the first text, the new colour, the new number and the added icon; the repeated
  // calls add none.
  EXPECT_EQ(TextBlock::RedrawCount(), start + 4);
  EXPECT_EQ(block.GetText(), "$ 121");
}

TEST_F(TextTest, LinesStackAndTheWidestLineSetsTheWidth) {
  Vec2 one = SizeOf("Hi", style), two = SizeOf("Hi\nHi", style);
  Vec2 hello = SizeOf("Hello", style), mixed = SizeOf("Hi\nHello", style);
  EXPECT_GT(one.x, 0);
  EXPECT_EQ(two.x, one.x);
  // At size 24 the second line has to add between 19.2 and 38.4 px, which leaves room for the
  // font's own line height.
  EXPECT_GT(two.y, one.y + style.size * 0.8f);
  EXPECT_LT(two.y, one.y + style.size * 1.6f);
  EXPECT_EQ(mixed, (Vec2{hello.x, two.y}));
  style.lineSpacing = 2;
  EXPECT_GT(SizeOf("Hi\nHi", style).y, two.y + style.size * 0.8f);
}

TEST_F(TextTest, WrapBreaksBetweenWordsAtTheWidth) {
  style.wrap = true;
  // The spare pixel lets two words fit with certainty but is far too little for a third.
  style.maxWidth = SizeOf("aa aa", style).x + 1;
  EXPECT_EQ(SizeOf("aa aa aa aa", style), SizeOf("aa aa\naa aa", style));
  EXPECT_EQ(SizeOf("aa aa   aa aa", style), SizeOf("aa aa\naa aa", style));  // spaces at a break go
  // A word wider than the limit keeps a line of its own instead of being cut.
  style.maxWidth = 10;
  // Without wrapping the same style gives the size of the uncut word, and a newline stands in for
  // the expected break.
  TextStyle plain = style;
  plain.wrap = false;
  EXPECT_EQ(SizeOf("abcdefgh", style), SizeOf("abcdefgh", plain));
  EXPECT_EQ(SizeOf("abcdefgh ab", style), SizeOf("abcdefgh\nab", plain));
}

TEST_F(TextTest, AlignmentPlacesEachLine) {
  struct Case {
    TextAlign align;
    float low, high;  // where the short line's centre falls, as a share of the width
  } cases[] = {{TextAlign::Left, 0, 0.25f}, {TextAlign::Center, 0.4f, 0.6f}, {TextAlign::Right, 0.75f, 1}};
  for (const Case& c : cases) {
    style.align = c.align;
    TextBlock block;
    block.Set(graphics, "IIIIIIII\nI", style);
    Show(block);
    int w = static_cast<int>(block.Size().x), h = static_cast<int>(block.Size().y);
    // The lower half holds the short line; the 2 px margin keeps the long one out. If nothing
    // bright is found, -1 / w falls below even the lowest limit of 0 and the test fails.
    float x = MeanBrightX(h / 2 + 2, h, w) / w;
    EXPECT_GE(x, c.low) << static_cast<int>(c.align);
    EXPECT_LE(x, c.high) << static_cast<int>(c.align);
    EXPECT_NEAR(MeanBrightX(0, h / 2 - 2, w) / w, 0.5f, 0.1f);  // the long line fills the width
  }
}

TEST_F(TextTest, InlineIconTakesTheTagsPlaceAtLineHeight) {
  SurfacePtr red = Paint(6, 6, [](int, int) { return kRed; });
  const Sprite* icon = Library().CreateSprite("test/coin", red.get());
  Vec2 plain = SizeOf("ab", style);
  EXPECT_EQ(SizeOf("a<sprite=0>b", style), plain);  // no icon: the tag is dropped

  TextBlock block;
  block.Set(graphics, "a<sprite=0>b", style, icon);
  Vec2 withIcon = block.Size();
  EXPECT_NEAR(withIcon.x - plain.x, withIcon.y, 3);  // a square icon as tall as the line
  EXPECT_EQ(withIcon.y, plain.y);
  Show(block);
  float a = SizeOf("a", style).x;
  // With left alignment the icon starts where "a" ends, so half a line height further is its
  // centre. The next check, 2 px in from its top left corner, shows that it fills the line.
  EXPECT_EQ(At(static_cast<int>(a + withIcon.y / 2), static_cast<int>(withIcon.y / 2)), kRed);
  EXPECT_EQ(At(static_cast<int>(a + 2), 2), kRed);
  // Text that only looks like a tag stays text.
  EXPECT_GT(SizeOf("a<sprite=x>b", style, icon).x, plain.x);
}

TEST_F(TextTest, OutlineAndShadowGrowTheBlockAndDrawUnderTheFill) {
  Vec2 plain = SizeOf("88", style);
  style.outlineWidth = 3;
  style.outlineColor = kBlue;
  TextBlock outlined;
  outlined.Set(graphics, "88", style);
  // An outline of 3 px adds to both sides of each axis, hence 6.
  EXPECT_EQ(outlined.Size(), (plain + Vec2{6, 6}));
  Show(outlined);
  int w = static_cast<int>(outlined.Size().x), h = static_cast<int>(outlined.Size().y);
  EXPECT_GT(Share(0, 0, w, h, kBlue, 0.1f), 0.05f);
  EXPECT_GT(Share(0, 0, w, h, Color::White(), 0.1f), 0.05f);  // the fill stays on top

  style.outlineWidth = 0;
  style.shadowColor = kGreen;
  style.shadowOffset = {4, 5};
  TextBlock shadowed;
  shadowed.Set(graphics, "88", style);
  // A shadow reaches out on one side only, so the block grows by the offset itself.
  EXPECT_EQ(shadowed.Size(), (plain + Vec2{4, 5}));
  Show(shadowed);
  // The outlined block's w and h still serve: 6 px of growth covers the shadow's 4 and 5.
  EXPECT_GT(Share(0, 0, w, h, kGreen, 0.1f), 0.02f);
  EXPECT_GT(Share(0, 0, w, h, Color::White(), 0.1f), 0.05f);
}

TEST_F(TextTest, MissingFontDrawsNothing) {
  style.font = "NoSuchFont";
  TextBlock block;
  // True says that the input was new, not that a texture came of it.
  EXPECT_TRUE(block.Set(graphics, "hello", style));
  EXPECT_EQ(block.GetTexture(), nullptr);
  EXPECT_EQ(block.Size(), Vec2{});
  EXPECT_FALSE(block.Set(graphics, "hello", style));  // and does not retry every frame
}

}  // namespace
}  // namespace render_test
