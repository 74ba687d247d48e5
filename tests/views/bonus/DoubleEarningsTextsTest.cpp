/*
 * Checks the two static text makers of the double earnings bonus, which need no world or object.
 */
#include <gtest/gtest.h>

#include "views/bonus/DoubleEarningsButtonHandler.h"
#include "views/bonus/DoubleEarningsCountdownHandler.h"

using ZarvoGames::Bonus::DoubleEarningsButtonHandler;
using ZarvoGames::Bonus::DoubleEarningsCountdownHandler;

namespace {

TEST(DoubleEarningsTextsTest, TheCountdownShowsMinutesAndSecondsAndTheOfferWholeMinutes) {
  // Fractions are cut, not rounded, so 299.9 shows 04:59, and -3 is held at zero. 3725 s is 1 h 2
  // min 5 s, of which 02:05 remains.
  const struct {
    double seconds;
    const char* shown;
  } times[] = {{300, "05:00"}, {299.9, "04:59"}, {130, "02:10"}, {9.5, "00:09"}, {0, "00:00"},
               {-3, "00:00"}, {3725, "02:05"}};  // hours are not shown
  for (const auto& t : times) EXPECT_EQ(DoubleEarningsCountdownHandler::Format(t.seconds), t.shown) << t.seconds;
  EXPECT_EQ(DoubleEarningsButtonHandler::OfferText(300), "GET 5 min BOOST!");
  EXPECT_EQ(DoubleEarningsButtonHandler::OfferText(900), "GET 15 min BOOST!");
  EXPECT_EQ(DoubleEarningsButtonHandler::OfferText(119), "GET 1 min BOOST!");
}

}  // namespace
