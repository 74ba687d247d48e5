// A market-like screen, drawn every frame, must not allocate while a finger drags it or while
// it coasts. Counts every global operator new of this test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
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

}  // namespace
}  // namespace ui_test
