/*
 * Pins the exact text that numbers become: short money texts with a suffix, plain integers, and
 * general text that Parse can read back. Tables of values and expected texts drive the checks, and
 * the suffix table itself is checked by its size and a few entries at its edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Constants.h"
#include "common/NumberFormat.h"
#include "common/ZarvoExtensionMethods.h"

using ZarvoGames::Constants;
using ZarvoGames::NumberFormat;
using ZarvoGames::ZarvoExtensionMethods;

namespace {

struct TextCase {
  double value;
  const char* text;
};

TEST(AbbrivateNumTest, MoneyTexts) {
  // The suffix follows from the power of 1000: 1.7e308 is 170 × 1000^102, so it takes entry 101,
  // which is 96 past "aa"; 96 = 3 × 26 + 18 gives "ds".
  const TextCase cases[] = {
      {0, "0"},          {999, "999"},          {999.4, "999"},        {999.6, "1,000"},  // first branch rounds
      {2.5, "3"},        {-2.5, "-3"},          {-0.4, "0"},           {-1234567.5, "-1,234,568"},
      {1000, "1.00k"},   {1500, "1.50k"},       {12345, "12.3k"},      {123456, "123k"},
      {999999, "1000k"},  // m rounds to 1000.00 before the cut
      {1e6, "1.00m"},    {1e9, "1.00b"},        {1e12, "1.00t"},       {1e15, "1.00q"},
      {1e18, "1.00aa"},  {2.5e19, "25.0aa"},    {1e21, "1.00ab"},      {1e93, "1.00az"},
      {1e96, "1.00ba"},  {1.7e308, "170ds"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZarvoExtensionMethods::AbbrivateNum(c.value), c.text) << c.value;
}

TEST(AbbrivateNumTest, SuffixTableRunsFromKToZz) {
  const auto& s = Constants::CURRENCY_ABBREVATIONS;
  // Five single letters and 26 × 26 = 676 pairs make 681, so "az" sits at 5 + 25 = 30 and "zz" at
  // 680.
  ASSERT_EQ(s.size(), 681u);
  EXPECT_EQ(s[0], "k");
  EXPECT_EQ(s[4], "q");
  EXPECT_EQ(s[5], "aa");
  EXPECT_EQ(s[30], "az");
  EXPECT_EQ(s[31], "ba");
  EXPECT_EQ(s[680], "zz");
}

TEST(ToIntStringTest, RoundsHalfAwayFromZeroWithoutSeparators) {
  // 1e20 lies beyond the range of a 64-bit integer, so its text cannot come from a cast to one.
  const TextCase cases[] = {{0.4, "0"},  {0, "0"},         {2.5, "3"},        {-2.5, "-3"},
                            {-0.4, "0"}, {1234567.8, "1234568"}, {1e20, "100000000000000000000"}};
  for (const auto& c : cases) EXPECT_EQ(ZarvoExtensionMethods::ToIntString(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, GeneralTextUsesFifteenDigitsAndReadsBack) {
  const TextCase cases[] = {
      {0, "0"},           {1234.5, "1234.5"},   {-7, "-7"},
      {1.5e21, "1.5E+21"}, {1e15, "1E+15"},     {123456789012345, "123456789012345"},
      {0.0001, "0.0001"}, {0.00001, "1E-05"},   {0.1 + 0.2, "0.3"},  // 15 digits hide the binary tail
      {1.0 / 3, "0.333333333333333"},           {-2.25e-7, "-2.25E-07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::General(c.value), c.text) << c.value;
    double back = -1;
    ASSERT_TRUE(NumberFormat::Parse(c.text, back)) << c.text;
    // The comparison is with the text's own value, not c.value, because 15 digits drop part of a
    // number such as 1.0 / 3.
    EXPECT_DOUBLE_EQ(back, std::stod(c.text)) << c.text;
  }
  double big = 0;
  ASSERT_TRUE(NumberFormat::Parse(NumberFormat::General(1.5e21), big));
  EXPECT_EQ(big, 1.5e21);
}

TEST(NumberFormatTest, ParseRejectsAnythingButOneNumber) {
  double v = 42;
  for (const char* bad : {"", "abc", "12abc", "1,5", " 1"}) EXPECT_FALSE(NumberFormat::Parse(bad, v)) << bad;
  // The 42 set above must survive the rejected texts, so a caller's value is kept on failure.
  EXPECT_EQ(v, 42);
}

}  // namespace
