/*
 * Builds small UI trees in a headless world, runs a frame and compares where the layout groups and
 * size fitters put the boxes with sums worked out by hand. Layout runs inside the frame, so a
 * change is followed by ui.Frame() before anything is measured. Edges are read through Span with y
 * pointing up, which is why places in a column are written as distances below the canvas top. The
 * last test also reads the layout queue's visit count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutQueue.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

class LayoutTest : public ::testing::Test {
 protected:
  // The 540 pixel wide output gives a canvas 1080 units wide, so a list stretched between the side
  // anchors measures 1080, or 1080 - 80 = 1000 with a size delta of -80.
  UiWorld ui{540, 960};
  // x0, y0, x1, y1 of a rect in canvas units.
  static Rect Span(RectTransform* rt) {
    Vec2 c[4];
    rt->GetWorldCorners(c);
    // Corner 0 is the bottom left and corner 2 the top right, so w and h carry the right and top
    // edges, not a size; a width is w - x.
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
  LayoutElement* Element(RectTransform* rt, float prefWidth, float prefHeight, float flexWidth = -1) {
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(prefWidth);
    e->SetPreferredHeight(prefHeight);
    e->SetFlexibleWidth(flexWidth);
    return e;
  }
};

struct AlignCase {
  ChildAlignment alignment;
  float firstX;    // left edge of the first child
  float firstTop;  // top edge of the first child
};

class RowAlignmentTest : public LayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RowAlignmentTest, RowPlacesChildrenWithPaddingAndSpacing) {
  // 1000 x 200 row, padding l10 r20 t5 b15, spacing 5, children keep their own sizes:
  // 100 + 5 + 200 + 5 + 50 = 360 wide, 610 to spare.
  RectTransform* row = ui.Box("Row", nullptr, {0, 0, 1000, 200});
  auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  g->SetPadding({10, 20, 5, 15});
  g->SetSpacing(5);
  g->SetControlChildSize(false, false);
  g->SetChildForceExpand(false, false);
  g->SetChildAlignment(GetParam().alignment);
  RectTransform* a = ui.Box("A", row, {0, 0, 100, 50});
  RectTransform* b = ui.Box("B", row, {0, 0, 200, 80});
  RectTransform* c = ui.Box("C", row, {0, 0, 50, 30});
  ui.Frame();
  float x = GetParam().firstX;
  EXPECT_FLOAT_EQ(Span(a).x, x);
  EXPECT_FLOAT_EQ(Span(a).h, GetParam().firstTop);  // h holds y1 here
  EXPECT_FLOAT_EQ(Span(b).x, x + 105);
  EXPECT_FLOAT_EQ(Span(c).x, x + 310);
  EXPECT_FLOAT_EQ(Span(c).w, x + 360);
  // Preferred sizes include the padding: 360 + 10 + 20 along the row, and across it the tallest
  // child, B, with 80 + 5 + 15.
  EXPECT_FLOAT_EQ(g->GetPreferredSize(0), 390);
  EXPECT_FLOAT_EQ(g->GetPreferredSize(1), 100);
}

// Across the row 200 - 5 - 15 = 180 units are free and A takes 50. Upper puts its top at 195,
// middle lowers that by half of the 130 left over, lower rests A on the bottom padding. Along the
// row, none, half or all of the 610 to spare goes before A.
INSTANTIATE_TEST_SUITE_P(Alignments, RowAlignmentTest,
                         ::testing::Values(AlignCase{ChildAlignment::UpperLeft, 10, 195},
                                           AlignCase{ChildAlignment::MiddleCenter, 10 + 305, 200 - 70},
                                           AlignCase{ChildAlignment::LowerRight, 10 + 610, 15 + 50}));

TEST_F(LayoutTest, ControlledSizesShareTheRoomByFlexibleAndShrinkTowardsMin) {
  RectTransform* row = ui.Box("Row", nullptr, {0, 0, 1000, 200});
  auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  g->SetSpacing(10);
  g->SetChildForceExpand(false, true);
  RectTransform* a = ui.Box("A", row, {});
  RectTransform* b = ui.Box("B", row, {});
  RectTransform* c = ui.Box("C", row, {});
  Element(a, 100, 40);
  Element(b, 100, 40, 1);
  Element(c, 200, 40, 3)->SetMinWidth(50);
  ui.Frame();
  // 420 preferred, 580 to share in quarters.
  EXPECT_FLOAT_EQ(a->GetSize().x, 100);
  // One flexible part is 580 / 4 = 145, so B gets 100 + 145 and C 200 + 3 * 145. C starts after
  // 100 + 10 + 245 + 10 = 365.
  EXPECT_FLOAT_EQ(b->GetSize().x, 245);
  EXPECT_FLOAT_EQ(c->GetSize().x, 635);
  EXPECT_FLOAT_EQ(Span(c).x, 365);
  EXPECT_FLOAT_EQ(a->GetSize().y, 200);  // expanded across

  // 300 wide: between the 70 of the mins and the 420 preferred.
  row->SetSizeDelta({300, 200});
  ui.Frame();
  // Short of room, the children go the same fraction of the way from min to preferred width. The
  // mins are C's 50 plus 20 of spacing, so t = 230 / 350, about 0.657: A and B get 65.7, C 148.6,
  // and with the spacing they fill the 300.
  float t = (300.0f - 70) / (420 - 70);
  EXPECT_NEAR(a->GetSize().x, 100 * t, 1e-3f);
  EXPECT_NEAR(c->GetSize().x, 50 + 150 * t, 1e-3f);
  EXPECT_NEAR(Span(c).w, 300, 1e-3f);
}

TEST_F(LayoutTest, ColumnClosesTheGapsOfHiddenRowsAndTheFitterFollows) {
  // A list whose height follows its rows, hanging from the top.
  RectTransform* list = RectTransform::Create(ui.world, "List", ui.root);
  list->SetAnchors({0, 1}, {1, 1});
  list->SetPivot({0.5f, 1});
  list->SetSizeDelta({0, 0});
  auto* g = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  g->SetPadding({0, 0, 10, 10});
  g->SetSpacing(20);
  g->SetChildForceExpand(true, false);
  list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  RectTransform* rows[5];
  for (int i = 0; i < 5; ++i) {
    rows[i] = ui.Box(("Row" + std::to_string(i)).c_str(), list, {0, 0, 100, 100});
    // Row1 prefers no height, which makes it an active row of size 0, unlike Row2, which is
    // switched off below, and Row4, which opts out of the layout.
    Element(rows[i], -1, i == 1 ? 0 : 100);
  }
  rows[2]->gameObject()->SetActive(false);
  rows[4]->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
  rows[4]->SetAnchoredPosition({7, 7});
  ui.Frame();

  const float top = ui.canvas->GetSize().y;
  EXPECT_FLOAT_EQ(list->GetSize().y, 10 + 100 + 20 + 100 + 10);
  EXPECT_FLOAT_EQ(Span(rows[0]).h, top - 10);
  EXPECT_FLOAT_EQ(rows[1]->GetSize().y, 0);
  // Padding 10, Row0's 100 and one gap of 20 put Row3 130 down; a second gap, for Row1, would make
  // it 150.
  EXPECT_FLOAT_EQ(Span(rows[3]).h, top - 130);  // no spacing for the empty row
  EXPECT_FLOAT_EQ(rows[3]->GetSize().x, 1080);  // expanded across the list
  EXPECT_TRUE(Near(rows[4]->GetAnchoredPosition(), {7, 7}));

  rows[2]->gameObject()->SetActive(true);
  ui.Frame();
  EXPECT_FLOAT_EQ(list->GetSize().y, 10 + 3 * 100 + 2 * 20 + 10);
  EXPECT_FLOAT_EQ(Span(rows[3]).h, top - 250);
}

// Only what changed is laid out again: a column of rows in a list that fits its rows, a label
// that fits its text and an image that fits its sprite. Each change must lay out right on the
// next frame, and the frame after it, with nothing changed, must lay out nothing.
TEST_F(LayoutTest, OnlyWhatChangedIsLaidOutAndItStillLaysOutRight) {
  RectTransform* list = RectTransform::Create(ui.world, "List", ui.root);
  list->SetAnchors({0, 1}, {1, 1});
  list->SetPivot({0.5f, 1});
  list->SetSizeDelta({0, 0});
  auto* g = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  g->SetChildForceExpand(true, false);
  list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  RectTransform* rows[3];
  for (int i = 0; i < 3; ++i) {
    rows[i] = ui.Box(("Row" + std::to_string(i)).c_str(), list, {});
    Element(rows[i], -1, 100);
  }
  RectTransform* other = ui.Box("Other", nullptr, {0, 0, 300, 300});
  other->gameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpand(true, false);
  RectTransform* word = ui.Box("Word", nullptr, {0, 0, 10, 10});
  auto* label = word->gameObject()->AddComponent<Label>();
  label->SetFontSize(40);
  label->SetText("ab");
  word->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  const Sprite* small = ui.MakeSprite(20, 10, [](int, int) { return kRed; });
  // Three times the small sprite in both directions, so the fitted picture must grow by that same
  // factor.
  const Sprite* large = ui.MakeSprite(60, 30, [](int, int) { return kRed; });
  RectTransform* picture = ui.Box("Picture", nullptr, {0, 0, 5, 5});
  Image* image = ui.Fill(picture, kWhite, small);
  auto* pictureFit = picture->gameObject()->AddComponent<ContentSizeFitter>();
  pictureFit->SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  pictureFit->SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
  ui.Frame();
  const LayoutQueue& queue = ui.world.Service<LayoutQueue>();
  const float top = ui.canvas->GetSize().y;
  const float wordWidth = word->GetSize().x;
  const Vec2 smallSize = picture->GetSize();
  // The boxes were made 10 and 5 wide, so larger sizes prove that the fitters ran before the cases
  // compare against them.
  ASSERT_GT(wordWidth, 10);
  ASSERT_GT(smallSize.x, 5);

  // The changes are applied in order to one tree that is not rebuilt between them, so a check
  // builds on the cases before it: Row1 keeps its 150 from the first case on. Moving or inserting
  // a case can change the numbers expected after it.
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a row grows", [&] { rows[1]->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(150); },
       [&] {
         EXPECT_FLOAT_EQ(list->GetSize().y, 350);
         EXPECT_FLOAT_EQ(Span(rows[2]).h, top - 250);
       }},
      {"a row is hidden", [&] { rows[0]->gameObject()->SetActive(false); },
       [&] {
         EXPECT_FLOAT_EQ(list->GetSize().y, 250);
         EXPECT_FLOAT_EQ(Span(rows[1]).h, top);
       }},
      {"the row is shown again", [&] { rows[0]->gameObject()->SetActive(true); },
       [&] {
         EXPECT_FLOAT_EQ(list->GetSize().y, 350);
         EXPECT_FLOAT_EQ(Span(rows[1]).h, top - 100);
       }},
      {"a row moves to the front", [&] { rows[2]->transform()->SetAsFirstSibling(); },
       [&] {
         EXPECT_FLOAT_EQ(Span(rows[2]).h, top);
         EXPECT_FLOAT_EQ(Span(rows[0]).h, top - 100);
       }},
      {"a row moves to another list", [&] { rows[1]->transform()->SetParent(other->transform(), false); },
       [&] {
         EXPECT_FLOAT_EQ(list->GetSize().y, 200);
         EXPECT_FLOAT_EQ(rows[1]->GetSize().x, 300);  // expanded across its new list
         EXPECT_FLOAT_EQ(Span(rows[1]).h, 300);
       }},
      {"a row is moved by hand", [&] { rows[0]->SetAnchoredPosition({40, -500}); },
       [&] { EXPECT_FLOAT_EQ(Span(rows[0]).h, top - 100); }},  // its list puts it back
      {"the list is resized", [&] { list->SetSizeDelta({-80, list->GetSizeDelta().y}); },
       [&] { EXPECT_FLOAT_EQ(rows[0]->GetSize().x, 1000); }},
      {"the label's text gets longer", [&] { label->SetText("abababab"); },
       [&] { EXPECT_GT(word->GetSize().x, 3 * wordWidth); }},
      {"the label's font shrinks", [&] { label->SetFontSize(20); },
       [&] { EXPECT_LT(word->GetSize().x, 3 * wordWidth); }},
      {"the image gets a larger sprite", [&] { image->SetSprite(large); },
       [&] { EXPECT_TRUE(Near(picture->GetSize(), smallSize * 3)); }},
  };
  ui.Frame();
  EXPECT_EQ(queue.VisitedLastRun(), 0) << "an unchanged tree";
  for (const Case& c : cases) {
    c.apply();
    ui.Frame();
    // The count belongs to the last run, so it is read before the next frame replaces it. Above
    // zero, it shows that the change reached the queue, which a box that merely kept its place
    // would not.
    EXPECT_GT(queue.VisitedLastRun(), 0) << c.change;
    c.check();
    ui.Frame();
    EXPECT_EQ(queue.VisitedLastRun(), 0) << "the frame after: " << c.change;
  }
}

}  // namespace
}  // namespace ui_test
