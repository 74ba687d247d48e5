// The counter rewrites its text every frame of a count-up and pieces move every frame of a
// flow: neither may touch the heap (every operator new of this program is counted).
#include "views/CurrencyFixture.h"
#include "support/AllocationCount.h"

namespace currency_test {
namespace {

long AllocationsOver(CurrencyTest& t, int frames, void (CurrencyTest::*step)(int)) {
  gAllocations = 0;
  (t.*step)(frames);
  return gAllocations;
}

// Every frame is drawn: a counting label is redrawn into the texture it already has.
class CurrencySteadyStateTest : public CurrencyTest {
 public:
  using CurrencyTest::Frames;
};

TEST_F(CurrencySteadyStateTest, CountingUpAllocatesNothing) {
  struct Case {
    bool abbreviate, format;
    const char* special;
    double money;
  };
  // Grouped trillions are longer than a string's own storage.
  const Case cases[] = {{false, true, "", 4e12}, {false, false, "${0}", 4e17}, {true, false, "", 4e20}};
  for (const Case& c : cases) {
    panel->willAbbrivate = c.abbreviate;
    panel->willFormat = c.format;
    panel->specialFormat = c.special;
    user->AddCurrency(c.money, CurrencySetType::Instant);
    user->AddCurrency(c.money / 3, CurrencySetType::Animated);
    Frames(2);  // the label's storage grows to the text's length once
    const std::string before = label->GetText();
    EXPECT_EQ(AllocationsOver(*this, 30, &CurrencySteadyStateTest::Frames), 0) << c.money;
    EXPECT_NE(label->GetText(), before);  // it did count
    Frames(40);
  }
}

// Pieces set off over half a second and land after about one: in between they only fly.
TEST_F(CurrencySteadyStateTest, FlyingPiecesAllocateNothing) {
  user->AddCurrency(1055, CurrencySetType::ZarvoFlow, source->transform(), 0);
  Frames(40);
  const double shown = panel->ShownCurrency();
  EXPECT_EQ(AllocationsOver(*this, 15, &CurrencySteadyStateTest::Frames), 0);
  EXPECT_EQ(panel->ShownCurrency(), shown);  // no piece landed in the window
  EXPECT_FALSE(panel->IsCounting());
  EXPECT_EQ(PiecesOut().size(), 10u);
}

}  // namespace
}  // namespace currency_test
