/*
 * Tests the money counter and the flying pieces that feed it. AddCurrency changes the player's
 * money, and the panel writes the new amount at once, counts up to it, or waits for pieces that
 * each bring a share. During a count-up the label shows the running value while ShownCurrency
 * stays at the amount the count started from, so the tests read both. The number formatting and
 * the splitting into pieces are static functions, checked from tables without a world.
 */
#include <cmath>
#include <limits>

#include "views/CurrencyFixture.h"
#include "engine/render/Camera.h"

namespace currency_test {
namespace {

TEST_F(CurrencyTest, ASecondIncomeSettlesTheRunningCountUpFirst) {
  EXPECT_EQ(label->GetText(), "1000");
  user->AddCurrency(100, CurrencySetType::Animated);
  Frames(29);  // half a second: half of the 100 is shown
  EXPECT_NEAR(Shown(), 1050, 2);
  EXPECT_EQ(panel->ShownCurrency(), 1000);

  user->AddCurrency(300, CurrencySetType::Animated);
  // The second income ends the first count at 1000 + 100 = 1100 and starts a new one from there to
  // 1400, so its halfway point is 1250.
  EXPECT_EQ(panel->ShownCurrency(), 1100);  // the first one taken in full at once
  EXPECT_TRUE(panel->IsCounting());
  EXPECT_GE(Shown(), 1100);
  Frames(29);
  EXPECT_NEAR(Shown(), 1250, 3);  // counting from 1100, not from where the first one was
  // Together with the 29 frames above this makes 61, just past a count-up of one second.
  Frames(32);
  EXPECT_FALSE(panel->IsCounting());
  EXPECT_EQ(panel->ShownCurrency(), 1400);
  EXPECT_EQ(label->GetText(), "1400");
}

TEST_F(CurrencyTest, InstantChangesAndChangesToAHiddenPanelAreWrittenAtOnce) {
  user->AddCurrency(50, CurrencySetType::Instant);
  EXPECT_EQ(label->GetText(), "1050");
  EXPECT_FALSE(panel->IsCounting());

  // Hidden while counting: the count is taken in full.
  user->AddCurrency(100, CurrencySetType::Animated);
  Frames(10);
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(panel->IsCounting());
  EXPECT_EQ(panel->ShownCurrency(), 1150);
  EXPECT_EQ(label->GetText(), "1150");

  // The change still reaches the inactive panel, which writes 1150 + 25 = 1175 directly. The 70
  // frames after it is shown again outlast a count-up, so a count started late would be noticed.
  user->AddCurrency(25, CurrencySetType::Animated);
  EXPECT_EQ(label->GetText(), "1175");
  panel->gameObject()->SetActive(true);
  Frames(70);
  EXPECT_EQ(label->GetText(), "1175");
}

TEST(CurrencyPanelFormatTest, CounterTexts) {
  struct Case {
    double value;
    bool abbreviate, format;
    const char* special;
    const char* text;
  };
  // Halves round away from zero, so 2.5 reads 3, and -0.4 loses its minus sign. In a special
  // format {0} stands for the number, and one made of spaces alone is ignored.
  const Case cases[] = {
      {0, false, false, "", "0"},           // "#" writes nothing for 0
      {0.4, false, false, "", "0"},
      {-0.4, false, true, "", "0"},
      {0, true, false, "", "0"},
      {1234567.5, false, true, "", "1,234,568"},
      {1234567.5, false, false, "", "1234568"},
      {2.5, false, false, "", "3"},
      {1500, true, true, "", "1.50k"},
      {12, false, false, "${0}", "$12"},
      {0, false, false, "{0} coins", "0 coins"},
      {12, false, false, "  ", "12"},
  };
  // One string serves all the cases, so FormatCurrency must replace the old text, not append to
  // it.
  std::string out;
  for (const Case& c : cases) {
    CurrencyPanelHandler::FormatCurrency(c.value, c.abbreviate, c.format, c.special, out);
    EXPECT_EQ(out, c.text) << c.value << " " << c.special;
  }
}

// The counter writes its whole numbers without the heap; they must read as everywhere else.
TEST(ZarvoFlowHandlerTest, PieceCountsAndValues) {
  struct Count {
    double total;
    uint32_t max, pieces;
  };
  // One piece per 100 money, rounded down, then held between 1 and the maximum: 1055 gives 10, 80
  // is raised to 1 and 1e6 is cut to 50. NaN counts as 1 piece, and a maximum of 0 wins over the
  // minimum of 1.
  const Count counts[] = {{250, 50, 2},  {80, 50, 1}, {1e6, 50, 50}, {1055, 50, 10},
                          {0, 50, 1},    {std::nan(""), 50, 1},       {1e6, 0, 0}};
  for (const Count& c : counts)
    EXPECT_EQ(ZarvoFlowHandler::PieceCount(c.total, 100, c.max), c.pieces) << c.total << " max " << c.max;

  struct Split {
    double total;
    uint32_t pieces;
  };
  // The shares must add up to the total without its fraction, so 7.9 over 3 pieces sums to 7. Even
  // 3e15 + 7 is below 2 to the power 53, where a double holds whole numbers exactly, so the sum
  // can be compared with no tolerance.
  for (const Split s : {Split{1055, 10}, Split{7.9, 3}, Split{2, 5}, Split{3e15 + 7, 50}}) {
    double sum = 0;
    for (uint32_t k = 0; k < s.pieces; ++k) {
      const double v = ZarvoFlowHandler::PieceValue(s.total, s.pieces, k);
      EXPECT_LE(v, ZarvoFlowHandler::PieceValue(s.total, s.pieces, 0));  // the larger shares go first
      sum += v;
    }
    EXPECT_EQ(sum, std::floor(s.total)) << s.total;
  }
}

TEST_F(CurrencyTest, A1055FlowFliesTenPiecesAndTheCounterEnds1055Higher) {
  for (ZarvoFlowType type : {ZarvoFlowType::Distorted, ZarvoFlowType::TwoStep}) {
    SCOPED_TRACE(static_cast<int>(type));
    panel->flowType = type;
    const double before = panel->ShownCurrency();
    // A piece count of 0 leaves the number to be worked out from the amount, here 10.
    const double money = user->AddCurrency(1055, CurrencySetType::ZarvoFlow, source->transform(), 0);

    // No frame has run yet: the pieces are taken from the pool, given their values and placed
    // within AddCurrency itself.
    std::vector<Zarvo*> pieces = PiecesOut();
    ASSERT_EQ(pieces.size(), 10u);
    for (size_t k = 0; k < pieces.size(); ++k) {
      // 1055 over 10 pieces is 105 each with 5 left over, so the first five carry 106: 5 x 106 + 5
      // x 105 = 1055.
      EXPECT_EQ(pieces[k]->zarvoValue, k < 5 ? 106 : 105);
      EXPECT_EQ(pieces[k]->transform()->GetParent(), flowLayer->transform());
      EXPECT_NEAR(pieces[k]->transform()->GetLocalPosition().x, 0, 0.5f);  // the source: mid-screen
    }
    EXPECT_EQ(label->GetText(), std::to_string(static_cast<int>(before)));  // nothing counted yet

    ASSERT_GT(FramesUntilAllLanded(), 0);
    Frames(61);  // the last piece's count-up
    EXPECT_EQ(panel->ShownCurrency(), before + 1055);
    EXPECT_EQ(panel->ShownCurrency(), money);
    EXPECT_EQ(Shown(), before + 1055);
  }
  // Every arrival rang the cash sound at pitch 3.
  uint32_t rings = 0;
  // Hand-outs are summed rather than objects, because a pooled sound can ring more than once. Two
  // flow types with 10 pieces each make 20.
  for (const auto& p : pool->PooledObjects)
    if (auto* s = dynamic_cast<SoundObject*>(p.Get())) {
      rings += s->HandOutCount();
      EXPECT_FLOAT_EQ(s->GetPitch(), 3);
    }
  EXPECT_EQ(rings, 20u);
}

TEST_F(CurrencyTest, APieceCountOverrideIsFlownAsFarAsThePoolReaches) {
  user->AddCurrency(90, CurrencySetType::ZarvoFlow, source->transform(), 3);
  std::vector<Zarvo*> pieces = PiecesOut();
  ASSERT_EQ(pieces.size(), 3u);
  for (Zarvo* z : pieces) EXPECT_EQ(z->zarvoValue, 30);
  ASSERT_GT(FramesUntilAllLanded(), 0);

  // 30 pieces asked from a pool of 20: the rest are skipped, their money not counted.
  user->AddCurrency(300, CurrencySetType::ZarvoFlow, source->transform(), 30);
  // Each of the 30 shares is worth 10, but only 20 pieces can fly, so the counter gains 200 and
  // ends at 1290.
  EXPECT_EQ(PiecesOut().size(), static_cast<size_t>(kPieces));
  ASSERT_GT(FramesUntilAllLanded(), 0);
  Frames(61);
  EXPECT_EQ(panel->ShownCurrency(), 1000 + 90 + 20 * 10);
}

TEST_F(CurrencyTest, NoPiecesNoFlowAndTheTwoStepStyleWarns) {
  ZarvoFlowHandler* flow = panel->FlowHandler();
  ASSERT_NE(flow, nullptr);
  // Each style is captured on its own, so that the warning can be tied to the two-step one; the
  // distorted one must print nothing.
  testing::internal::CaptureStderr();
  flow->SpawnZarvoFlowDistorted(100, 0, Vec2{}, Vec2{});
  const std::string distorted = testing::internal::GetCapturedStderr();
  testing::internal::CaptureStderr();
  flow->SpawnZarvoFlowTwoStep(100, 0, Vec2{}, Vec2{});
  const std::string twoStep = testing::internal::GetCapturedStderr();
  EXPECT_EQ(distorted, "");
  EXPECT_NE(twoStep.find("DIVISION BY ZERO"), std::string::npos);
  EXPECT_TRUE(PiecesOut().empty());
}

// Canvas 1080 x 1920 on a 270 x 480 output; the flow layer covers it, measured from its centre.
TEST_F(CurrencyTest, SourcesOnTheCanvasAndInTheWorldLandInTheFlowLayersSpace) {
  ZarvoFlowHandler* flow = panel->FlowHandler();
  // The centre of the canvas, (540, 960), becomes the origin: the icon at (900, 1800) lands on
  // (360, 840).
  EXPECT_TRUE(ui_test::Near(flow->TransformToScreenPosition(icon->transform()), {360, 840}, 0.5f));
  EXPECT_TRUE(ui_test::Near(flow->TransformToScreenPosition(source->transform()), {0, 0}, 0.5f));
  // A rate runs from 0 to 1 across the layer, so (1, 0) gives (1 - 0.5) x 1080 = 540 and (0 - 0.5)
  // x 1920 = -960.
  EXPECT_TRUE(ui_test::Near(flow->RateToPosition({1, 0}), {540, -960}));

  // World objects through the camera: 10.24 units high, centred on the origin.
  GameObject* camera = u.world.CreateGameObject("Camera");
  camera->AddComponent<Camera>();
  GameObject* product = u.world.CreateGameObject("Product");
  // 2.56 is a quarter of the 10.24 units in view, and a quarter of the 1920 canvas units is the
  // 480 expected below.
  product->transform()->SetPosition({0, 2.56f, 0});
  u.Frame();
  ZarvoFlowHandler world(nullptr, camera->GetComponent<Camera>(), flowLayer);
  EXPECT_TRUE(ui_test::Near(world.TransformToScreenPosition(product->transform()), {0, 480}, 0.5f));
  // Without a source the position falls back to the layer's centre.
  EXPECT_TRUE(ui_test::Near(world.TransformToScreenPosition(nullptr), {0, 0}));
}

}  // namespace
}  // namespace currency_test
