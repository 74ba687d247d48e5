// A market-like screen, drawn every frame, must not allocate while a finger drags it or while
// it coasts. Counts every global operator new of this test program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/ScrollRect.h"

#include "support/AllocationCounter.h"

namespace ui_test {
namespace {

TEST(SteadyStateTest, DraggingAndCoastingAMarketRowListDoesNotAllocate) {
  UiWorld ui(540, 960);
  RectTransform* viewRect = ui.Box("Market", nullptr, {0, 0, 1080, 400});
  auto* view = viewRect->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = ui.Box("Content", viewRect, {0, 0, 100, 400});
  view->SetContent(content);
  content->gameObject()->AddComponent<HorizontalLayoutGroup>()->SetSpacing(10);
  content->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
  for (int i = 0; i < 8; ++i) {
    RectTransform* row = ui.Box("ProductRow", content, {0, 0, 300, 400});
    row->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(300);
    row->gameObject()->AddComponent<CanvasGroup>();
    ui.Fill(row, kWhite);
    row->gameObject()->AddComponent<Button>()->SetPressScale(0.95f);
    Label* price = ui.Box("Price", row, {10, 10, 280, 100})->gameObject()->AddComponent<Label>();
    price->SetText("12.3k");
    price->SetOutline(2, kBlack);
    Image* bar = ui.Fill(ui.Box("Bar", row, {10, 200, 280, 40}), kGreen);
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.4f);
  }
  ui.Frame(3);
  ui.Down({500, 200});
  for (int i = 0; i < 10; ++i) ui.Move({500.0f - i * 30, 200});

  long before = gAllocations;
  for (int i = 0; i < 20; ++i) ui.Move({200.0f - i * 5, 200});
  EXPECT_EQ(gAllocations - before, 0) << "while dragging";
  ui.Up({100, 200});
  ui.Frame(5);
  before = gAllocations;
  ui.Frame(30);
  EXPECT_EQ(gAllocations - before, 0) << "while coasting";
  EXPECT_NE(view->GetVelocity().x, 0);  // still moving: the frames did real work
}

// Makes its label draw a quad per glyph.
struct EachGlyph : Component, MeshModifier {
  void ModifyMesh(Vertex*, int, const Rect&) override {}
  bool ColoursEachGlyph() const override { return true; }
};

// A money counter counting up: its text changes every frame, it is drawn a glyph at a time,
// with an outline and shadow, and fitted to its rect. Once every digit has been drawn and the
// widest number of its length shown (the size then holds while it counts), the frames touch
// no heap.
TEST(SteadyStateTest, ACountingLabelDrawnPerGlyphAndFittedDoesNotAllocate) {
  UiWorld ui(540, 960);
  Label* counter = ui.Box("Money", nullptr, {100, 800, 300, 100})->gameObject()->AddComponent<Label>();
  counter->SetFontSize(80);
  counter->SetOutline(5, kBlack);
  counter->SetShadow({3, -4}, kBlue);
  counter->SetBestFit(true);
  counter->gameObject()->AddComponent<EachGlyph>();
  char text[32];
  long value = 1234567;
  auto count = [&](int frames, long step) {
    for (int i = 0; i < frames; ++i) {
      value += step;
      std::snprintf(text, sizeof text, "%ld,%03ld", value / 1000, value % 1000);
      counter->SetText(text);
      ui.Frame();
    }
  };
  count(12, 111111);  // every digit drawn once
  counter->SetText("0000,000");
  ui.Frame();
  ASSERT_TRUE(counter->IsDrawnPerGlyph());
  const float size = counter->GetShownFontSize();
  ASSERT_LT(size, 80);  // the long number is fitted

  long before = gAllocations;
  count(30, 7919);
  EXPECT_EQ(gAllocations - before, 0);
  EXPECT_EQ(counter->GetShownFontSize(), size);  // no wobble from digit to digit
}

}  // namespace
}  // namespace ui_test
