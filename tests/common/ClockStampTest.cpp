/*
 * Checks how ClockStamp measures the time between two stamps and how it is stored. A stamp
 * combines wall time, boot ticks and a boot id, and the id decides whether the ticks can be
 * compared. The first test uses stamps built by hand; the second reads faked clocks, saves and
 * loads the stamp, and then loads entries whose boot part is absent or damaged.
 */
#include <gtest/gtest.h>

#include "common/ClockStamp.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/BootClock.h"
#include "engine/system/FileTime.h"
#include "engine/system/WallClock.h"

using namespace ZarvoGames;
using engine::FileTime;

namespace {

constexpr int64_t kSecond = FileTime::kTicksPerSecond;

TEST(ClockStampTest, TimeBetweenTwoStampsTrustsTheBootClockWithinOneBoot) {
  const int64_t t0 = FileTime::FromUtc(2024, 6, 1, 8, 0);
  // The boot clock stands at 500 s here, so a return at 4100 s means 3600 s have passed on it.
  const ClockStamp left{t0, "boot-a", 500 * kSecond};
  const struct {
    const char* what;
    ClockStamp back;
    double expected;
  } cases[] = {
      {"a real hour away", {t0 + 3600 * kSecond, "boot-a", 4100 * kSecond}, 3600},
      {"the wall clock moved 10 h forward besides", {t0 + 39600 * kSecond, "boot-a", 4100 * kSecond}, 3600},
      {"the wall clock set back a day", {t0 - 86400 * kSecond + 3600 * kSecond, "boot-a", 4100 * kSecond}, -82800},
      {"after a reboot only the wall clock counts", {t0 + 39600 * kSecond, "boot-b", 60 * kSecond}, 39600},
      {"an unknown boot counts as another", {t0 + 7200 * kSecond, "", 4100 * kSecond}, 7200},
  };
  // Within one boot the expected value is the smaller of the two differences: 39600 s by wall
  // against 3600 s by boot gives 3600, and a wall clock set back gives 3600 - 86400 = -82800. With
  // another or unknown boot id the ticks are ignored.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(left.SecondsUntil(c.back), c.expected) << c.what;
  EXPECT_FALSE(ClockStamp{}.SameBoot(ClockStamp{}));  // two unknown boots are never the same

  // Plus takes seconds and moves both clocks, 500 + 300 = 800 s on the boot clock, while the boot
  // id stays the same.
  const ClockStamp later = left.Plus(300);
  EXPECT_EQ(later.wall, t0 + 300 * kSecond);
  EXPECT_EQ(later.bootTicks, 800 * kSecond);
  EXPECT_EQ(later.bootId, "boot-a");
}

TEST(ClockStampTest, NowReadsBothClocksAndTheStoreKeepsAllThree) {
  engine::World w;
  w.Service<engine::WallClock>().SetFakeFileTime(FileTime::FromUtc(2024, 6, 1));
  w.Service<engine::BootClock>().SetFake("boot-a", 42 * kSecond);
  const ClockStamp now = ClockStamp::Now();
  EXPECT_EQ(now.wall, FileTime::FromUtc(2024, 6, 1));
  EXPECT_EQ(now.bootId, "boot-a");
  EXPECT_EQ(now.bootTicks, 42 * kSecond);

  engine::KeyValueStore& store = w.Service<engine::KeyValueStore>();
  // Recognisable values, so the checks below can show that a failed Load leaves its output alone.
  ClockStamp read{1, "x", 2};
  EXPECT_FALSE(ClockStamp::Load(store, "Left", read));
  EXPECT_EQ(read.bootId, "x");  // untouched
  now.Save(store, "Left");
  EXPECT_EQ(store.GetString("Left"), FileTime::Format(now.wall));  // the wall clock alone stays readable as it was
  ASSERT_TRUE(ClockStamp::Load(store, "Left", read));
  EXPECT_EQ(read.wall, now.wall);
  EXPECT_EQ(read.bootId, now.bootId);
  EXPECT_EQ(read.bootTicks, now.bootTicks);

  // A stamp written by the wall clock alone (an older save) has no boot to compare with.
  store.SetString("Old", FileTime::Format(now.wall));
  ASSERT_TRUE(ClockStamp::Load(store, "Old", read));
  EXPECT_TRUE(read.bootId.empty());
  // Only the tick entry is damaged. Load still succeeds but drops the boot id, so such a stamp is
  // compared by wall time alone.
  store.SetString("Left.BootTicks", "garbled");
  ASSERT_TRUE(ClockStamp::Load(store, "Left", read));
  EXPECT_TRUE(read.bootId.empty());
}

}  // namespace
