#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/BootClock.h"
#include "engine/system/WallClock.h"
#include "model/bonus/DoubleEarningsManager.h"

using ZarvoGames::Bonus::DoubleEarningsManager;

namespace {

// The time left of a 5-minute period when the clocks have moved: within one boot a clock
// moved back gives nothing (and one moved forward ends it sooner); across a reboot only the wall
// clock is known, and no reading gives more than the longest period.
TEST(DoubleEarningsManagerTest, TheTimeLeftFollowsTheRealTimeWhateverTheWallClockSays) {
  const struct {
    const char* what;
    double wall, boot;  // seconds each clock moved after the period began
    bool reboot;
    double left;
  } cases[] = {
      {"real time", 100, 100, false, 200},
      {"clock set back", -1000, 100, false, 200},
      {"clock set forward", 250, 100, false, 50},
      {"after a reboot", 100, 0, true, 200},
      {"set back across a reboot", -5000, 0, true, 900},
      {"ended", 400, 400, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DoubleEarningsManager::ResetForTests();
    engine::World w;
    w.Service<engine::WallClock>().SetFakeFileTime(134'000'000'000'000'000);
    w.Service<engine::BootClock>().SetFake("boot-1", 1'000'000'000);
    auto* manager = w.CreateGameObject("DoubleEarnings")->AddComponent<DoubleEarningsManager>();
    manager->DoubleEarningsBegin();
    EXPECT_EQ(manager->MultiplierValue, 2);
    EXPECT_EQ(manager->ConsecutiveCounter(), 1);
    w.Service<engine::WallClock>().AddOffset(c.wall);
    if (c.reboot) w.Service<engine::BootClock>().SetFake("boot-2", 50'000'000);
    w.Service<engine::BootClock>().AddOffset(c.boot);
    EXPECT_NEAR(manager->TimeLeft(), c.left, 1e-6);

    // The same through a restart, read from the store.
    DoubleEarningsManager::ResetForTests();
    w.Destroy(manager->gameObject());
    w.Frame(1 / 60.f);
    auto* again = w.CreateGameObject("Again")->AddComponent<DoubleEarningsManager>();
    w.Frame(1 / 60.f);
    EXPECT_NEAR(again->TimeLeft(), c.left, 1e-6);
    EXPECT_EQ(again->MultiplierValue, c.left >= 0.1 ? 2 : 1);
    EXPECT_EQ(again->ConsecutiveCounter(), c.left >= 0.1 ? 1 : 0);
    DoubleEarningsManager::ResetForTests();
  }
}

TEST(DoubleEarningsManagerTest, PeriodsChainUpToTheTableAndAFreshInstallReadsAsLongEnded) {
  DoubleEarningsManager::ResetForTests();
  engine::World w;
  w.Service<engine::WallClock>().SetFakeFileTime(134'000'000'000'000'000);
  w.Service<engine::BootClock>().SetFake("boot-1", 1'000'000'000);
  auto* manager = w.CreateGameObject("DoubleEarnings")->AddComponent<DoubleEarningsManager>();
  w.Frame(1 / 60.f);
  EXPECT_EQ(manager->MultiplierValue, 1);
  EXPECT_DOUBLE_EQ(manager->TimeLeft(), 0);
  EXPECT_EQ(manager->NextDuration(), 300);
  manager->DoubleEarningsBegin();
  EXPECT_EQ(manager->NextDuration(), 900);
  EXPECT_FALSE(manager->IsChainComplete());
  w.Service<engine::WallClock>().AddOffset(170);
  w.Service<engine::BootClock>().AddOffset(170);
  manager->DoubleEarningsBegin();  // replaces the end: 15 minutes from now
  EXPECT_NEAR(manager->TimeLeft(), 900, 1e-6);
  EXPECT_TRUE(manager->IsChainComplete());
  manager->DoubleEarningsBegin();  // past the table: the last period again, the counter stays
  EXPECT_EQ(manager->ConsecutiveCounter(), 2);
  manager->UpdateConsecutiveCounter(7);
  EXPECT_EQ(manager->ConsecutiveCounter(), 2);
  manager->DoubleEarningsEnded();
  EXPECT_EQ(manager->MultiplierValue, 1);
  EXPECT_EQ(manager->ConsecutiveCounter(), 0);
  DoubleEarningsManager::ResetForTests();
}

}  // namespace
