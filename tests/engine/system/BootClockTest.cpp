/*
 * Checks a clock tied to the machine's current boot, first on the running system, then with a fake
 * identity and time. Offsets stand for time that passed without the test waiting for it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/system/BootClock.h"

using namespace engine;

namespace {

TEST(BootClockTest, ReadsThisBootAndRunsForwardWithItsOffset) {
  BootClock clock;
  // Linux names every boot; a machine that does not leaves the identity empty.
  EXPECT_EQ(clock.BootId(), BootClock::ReadSystemBootId());
  const int64_t a = clock.NowTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const int64_t b = clock.NowTicks();
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
  clock.AddOffset(3600);
  // Offsets are in seconds and NowTicks in ticks, hence the division; the tolerance allows for a
  // slow machine.
  EXPECT_NEAR(static_cast<double>(clock.NowTicks() - b) / BootClock::kTicksPerSecond, 3600, 5);
}

TEST(BootClockTest, FakeStandsStillAndNeverRunsBack) {
  BootClock clock;
  clock.SetFake("boot-a", 100 * BootClock::kTicksPerSecond);
  EXPECT_EQ(clock.BootId(), "boot-a");
  EXPECT_EQ(clock.NowTicks(), 100 * BootClock::kTicksPerSecond);
  clock.AddOffset(2.5);
  clock.AddOffset(-50);  // ignored: no absence is negative
  clock.AddOffset(std::numeric_limits<double>::quiet_NaN());
  // 100 s + 2.5 s = 102.5 s, written as 1025 / 10 to stay in integers.
  EXPECT_EQ(clock.NowTicks(), 1025 * BootClock::kTicksPerSecond / 10);
  EXPECT_DOUBLE_EQ(clock.GetOffset(), 2.5);
  clock.AddOffset(1e300);  // clamped, no overflow
  EXPECT_GT(clock.NowTicks(), 0);
  clock.ClearFake();
  EXPECT_EQ(clock.BootId(), BootClock::ReadSystemBootId());
}

}  // namespace
