/*
 * Plays a three-line script against faked clocks and checks, after each advance, how far the wall
 * clock and the boot clock have moved.
 */
#include <gtest/gtest.h>

#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/core/World.h"
#include "engine/system/BootClock.h"
#include "engine/system/WallClock.h"

using namespace engine;

namespace {

// A clock change moves the wall clock alone; an absence moves both clocks.
TEST(ScriptPlayerTest, ClockMovesTheWallClockAndAwayMovesBothClocks) {
  World w;
  w.Service<WallClock>().SetFakeFileTime(0);
  w.Service<BootClock>().SetFake("boot", 0);
  Script s;
  std::string error;
  ASSERT_TRUE(Script::Parse("1 clock +36000\n2 away 3600\n3 clock -100\n", s, error)) << error;
  ScriptPlayer player(w, std::move(s), {});
  // Offsets add up: the wall clock reads 36000, then 36000 + 3600 = 39600, then 39600 - 100 =
  // 39500. At 0.5 no event is due yet.
  const struct {
    double at, wall, boot;
  } steps[] = {{0.5, 0, 0}, {1, 36000, 0}, {2, 39600, 3600}, {3, 39500, 3600}};
  for (const auto& step : steps) {
    ASSERT_TRUE(player.Advance(step.at, error)) << error;
    EXPECT_DOUBLE_EQ(w.Service<WallClock>().GetOffset(), step.wall) << "at " << step.at;
    EXPECT_DOUBLE_EQ(w.Service<BootClock>().GetOffset(), step.boot) << "at " << step.at;
  }
  EXPECT_TRUE(player.Finished());
}

}  // namespace
