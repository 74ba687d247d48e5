/*
 * Checks conversions between a signed 64-bit count of 100 ns ticks, starting with the year 1601 in
 * UTC, and calendar fields, Unix seconds, clock time points and decimal text. A table of known
 * dates drives the calendar, Unix and text conversions; the other tests probe the edges, such as
 * overflowing fields, times before 1970 and the ends of int64.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "engine/system/FileTime.h"

using namespace engine;

namespace {

// One instant in each of its forms; the fields of a row must agree, as each form is checked
// against fileTime.
struct KnownDate {
  int year, month, day, hour, minute, second;
  int64_t unixSeconds;
  int64_t fileTime;
  int dayOfYear;
};

// fileTime is (unixSeconds + 11644473600) * 10000000: for -1 that is 11644473599 s, or
// 116444735990000000 ticks. The leap years show in dayOfYear: 31 + 29 + 15 = 75 for 15 March 2024.
const KnownDate kKnown[] = {
    {1601, 1, 1, 0, 0, 0, -11644473600, 0, 1},
    {1900, 1, 1, 0, 0, 0, -2208988800, 94354848000000000, 1},
    {1969, 12, 31, 23, 59, 59, -1, 116444735990000000, 365},
    {1970, 1, 1, 0, 0, 0, 0, 116444736000000000, 1},
    {2000, 2, 29, 23, 59, 59, 951868799, 125963423990000000, 60},
    {2024, 3, 15, 12, 30, 45, 1710505845, 133549794450000000, 75},
    {2024, 12, 31, 23, 59, 59, 1735689599, 133801631990000000, 366},
};

TEST(FileTimeTest, KnownDatesConvertBothWays) {
  for (const KnownDate& k : kKnown) {
    SCOPED_TRACE(k.year);
    EXPECT_EQ(FileTime::FromUtc(k.year, k.month, k.day, k.hour, k.minute, k.second), k.fileTime);
    EXPECT_EQ(FileTime::FromUnixSeconds(k.unixSeconds), k.fileTime);
    EXPECT_EQ(FileTime::ToUnixSeconds(k.fileTime), k.unixSeconds);
    const UtcDateTime d = FileTime::ToUtc(k.fileTime);
    EXPECT_EQ((std::array{d.year, d.month, d.day, d.hour, d.minute, d.second, d.ticks, d.dayOfYear}),
              (std::array{k.year, k.month, k.day, k.hour, k.minute, k.second, 0, k.dayOfYear}));
    int64_t parsed = -1;
    ASSERT_TRUE(FileTime::Parse(FileTime::Format(k.fileTime), parsed));
    EXPECT_EQ(parsed, k.fileTime);
  }
}

TEST(FileTimeTest, CalendarCarriesOverflowingFields) {
  EXPECT_EQ(FileTime::FromUtc(2023, 1, 32), FileTime::FromUtc(2023, 2, 1));
  EXPECT_EQ(FileTime::FromUtc(2023, 13, 1), FileTime::FromUtc(2024, 1, 1));
  EXPECT_EQ(FileTime::FromUtc(2023, 12, 31, 24), FileTime::FromUtc(2024, 1, 1));
  // Day 0 is the day before the first, here 29 February of a leap year.
  EXPECT_EQ(FileTime::FromUtc(2024, 3, 0), FileTime::FromUtc(2024, 2, 29));
}

TEST(FileTimeTest, TimePointRoundTripsAreExact) {
  using namespace std::chrono;
  // Odd tick counts, before and after 1970, within a nanosecond clock's range.
  for (int64_t ft : {int64_t{116444736000000001}, int64_t{116444735999999999}, int64_t{133549794451234567},
                     int64_t{94354848000000007}}) {
    EXPECT_EQ(FileTime::FromTimePoint(FileTime::ToTimePoint(ft)), ft) << ft;
  }
  const auto t = FileTime::ToTimePoint(133549794450000000);
  EXPECT_EQ(duration_cast<seconds>(t.time_since_epoch()).count(), 1710505845);
  // Finer than 100 ns rounds down, also before 1970.
  const system_clock::time_point epoch{};
  // Only a clock with steps finer than 100 ns can hold the times tested here.
  if constexpr (std::ratio_less_v<system_clock::period, std::ratio<1, 10000000>>) {
    EXPECT_EQ(FileTime::FromTimePoint(epoch + nanoseconds(199)), FileTime::kUnixEpoch + 1);
    // Rounding toward zero would give the epoch itself; rounding down gives the tick before it.
    EXPECT_EQ(FileTime::FromTimePoint(epoch - nanoseconds(1)), FileTime::kUnixEpoch - 1);
  }
  // Outside the clock's range it saturates instead of wrapping.
  EXPECT_EQ(FileTime::ToTimePoint(LLONG_MAX), system_clock::time_point::max());
  EXPECT_EQ(FileTime::ToTimePoint(LLONG_MIN), system_clock::time_point::min());
}

TEST(FileTimeTest, ParseTakesOnlyPlainDecimalInt64) {
  // The last two entries lie one past either end of int64.
  const char* const bad[] = {"", " 1", "1 ", "+1", "--1", "1.5", "1e3", "0x10", "abc", "12a",
                             "9223372036854775808", "-9223372036854775809"};
  for (const char* text : bad) {
    int64_t out = 7;
    EXPECT_FALSE(FileTime::Parse(text, out)) << text;
    // A failed parse must leave the output alone.
    EXPECT_EQ(out, 7) << text;
  }
  int64_t out = 0;
  ASSERT_TRUE(FileTime::Parse("-9223372036854775808", out));
  EXPECT_EQ(out, LLONG_MIN);
  EXPECT_EQ(FileTime::Format(LLONG_MIN), "-9223372036854775808");
  ASSERT_TRUE(FileTime::Parse("9223372036854775807", out));
  EXPECT_EQ(out, LLONG_MAX);
}

TEST(FileTimeTest, SecondsBetweenKeepsPrecisionAndSign) {
  const int64_t now = 133549794450000000;
  // The difference has to be taken in integers: doubles near 1.3e17 are 16 apart, so converting
  // first would lose the last tick.
  EXPECT_DOUBLE_EQ(FileTime::SecondsBetween(now, now + 15'000'001), 1.5000001);
  EXPECT_DOUBLE_EQ(FileTime::SecondsBetween(now, now - 36000ll * FileTime::kTicksPerSecond), -36000.0);
  // The span is 2^64 - 1 ticks, about 1.84e12 seconds, which a plain int64 subtraction cannot
  // hold.
  EXPECT_GT(FileTime::SecondsBetween(LLONG_MIN, LLONG_MAX), 1.8e12);  // no overflow
}

}  // namespace
