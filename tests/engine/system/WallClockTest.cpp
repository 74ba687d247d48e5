/*
 * Checks a clock that reads the system time plus an adjustable offset in seconds, or a frozen fake
 * time plus that same offset. Each test builds its own clock or worlds, so no offset carries over
 * to the next. The last test follows the current clock as a second world comes and goes.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/system/FileTime.h"
#include "engine/system/WallClock.h"

using namespace engine;
using namespace std::chrono;

namespace {

TEST(WallClockTest, SystemTimePlusOffset) {
  WallClock clock;
  const auto before = system_clock::now();
  const auto read = clock.Now();
  EXPECT_LE(before, read);
  EXPECT_LT(read - before, seconds(5));
  clock.SetOffset(-86400);
  EXPECT_NEAR(duration<double>(clock.Now() - system_clock::now()).count(), -86400, 5);
  clock.AddOffset(3600.5);
  // The steps sum: -86400 + 3600.5 = -82799.5, which a double holds exactly.
  EXPECT_DOUBLE_EQ(clock.GetOffset(), -82799.5);
}

TEST(WallClockTest, FakeTimeStandsStillAndTakesTheOffset) {
  WallClock clock;
  const int64_t t0 = FileTime::FromUtc(2024, 3, 15, 12, 0, 0);
  clock.SetFakeFileTime(t0);
  EXPECT_TRUE(clock.IsFake());
  EXPECT_EQ(clock.NowFileTime(), t0);
  EXPECT_EQ(clock.NowFileTime(), t0);
  clock.AddOffset(5 * 3600);
  EXPECT_EQ(clock.NowFileTime(), FileTime::FromUtc(2024, 3, 15, 17, 0, 0));
  EXPECT_EQ(clock.NowUnixSeconds(), FileTime::ToUnixSeconds(FileTime::FromUtc(2024, 3, 15, 17, 0, 0)));
  clock.ClearFakeTime();
  // Dropping the fake time keeps the offset of 18000 s.
  EXPECT_NEAR(duration<double>(clock.Now() - system_clock::now()).count(), 5 * 3600, 5);
}

TEST(WallClockTest, ManySmallStepsAddUpExactlyAndHugeOffsetsClamp) {
  WallClock clock;
  for (int i = 0; i < 36000; ++i) clock.AddOffset(0.1);
  // A plain running sum of 0.1 would drift beyond the four ULPs allowed here.
  EXPECT_DOUBLE_EQ(clock.GetOffset(), 3600.0);
  clock.SetOffset(1e300);
  EXPECT_DOUBLE_EQ(clock.GetOffset(), WallClock::kMaxOffsetSeconds);
  clock.AddOffset(1e300);
  EXPECT_DOUBLE_EQ(clock.GetOffset(), WallClock::kMaxOffsetSeconds);
  // NaN resets the offset to zero instead of keeping the clamped value.
  clock.SetOffset(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(clock.GetOffset(), 0);
}

TEST(WallClockTest, OnePerWorld) {
  World a;
  a.Service<WallClock>().SetOffset(60);
  {
    World b;
    EXPECT_EQ(&WallClock::Current(), &b.Service<WallClock>());
    // The inner world starts at zero, untouched by the outer 60.
    EXPECT_DOUBLE_EQ(WallClock::Current().GetOffset(), 0);
  }
  EXPECT_EQ(&WallClock::Current(), &a.Service<WallClock>());
  EXPECT_DOUBLE_EQ(WallClock::Current().GetOffset(), 60);
}

}  // namespace
