// A sweep's arithmetic: percentiles between ranks, the milestones a timeline reaches, and the
// table summed up from the runs' folders, with runs that never reached a milestone counted out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/SimRun.h"
#include "sim/Sweep.h"

namespace {

using pressmora::sim::EventKind;
using pressmora::sim::SimRun;
using pressmora::sim::Sweep;
using pressmora::sim::TimelineEvent;

// The rank is p times the last index, and the value is read off between its two neighbours. For
// five values and p 0.1 that is 0.1 * 4 = 0.4, so 1 + 0.4 = 1.4; p 0.9 gives 3.6, so 4.6. A single
// value answers for every p, and an empty list gives 0.
TEST(SweepTest, PercentilesLieBetweenTheClosestRanks) {
  struct Case {
    std::vector<double> sorted;
    double p, expected;
  } cases[] = {
      {{5}, 0.9, 5},
      {{1, 2, 3, 4, 5}, 0.5, 3},
      {{1, 2, 3, 4, 5}, 0.1, 1.4},
      {{1, 2, 3, 4, 5}, 0.9, 4.6},
      {{10, 20}, 0.5, 15},
      {{10, 20}, 1, 20},
      {{}, 0.5, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(Sweep::Percentile(c.sorted, c.p), c.expected, 1e-9) << c.p;
}

TEST(SweepTest, MilestonesAreFirstReachesAndALevelJumpCountsForTheLevelsPassed) {
  std::vector<TimelineEvent> events = {
      {10, EventKind::Level, -1, 2, "", 0},     {20, EventKind::Operator, 0, 1, "", 0},
      {30, EventKind::Level, -1, 4, "", 0},     {40, EventKind::Floor, 1, 1, "", 0},
      {50, EventKind::Evolution, 0, 1, "", 0},  {60, EventKind::Evolution, 0, 2, "", 0},
      {70, EventKind::Operator, 0, 2, "", 0},  // the operator's next level is no new hire
  };
  const auto m = SimRun::Milestones(events);
  // Order matters in this comparison: floors, operators, evolution and then levels, not by time.
  // Going from level 2 to 4 at second 30 gives level3 and level4 the same time.
  const std::vector<std::pair<std::string, double>> expected = {
      {"floor1", 40}, {"operator0", 20}, {"evolution", 50}, {"level2", 10}, {"level3", 30}, {"level4", 30}};
  EXPECT_EQ(m, expected);
}

TEST(SweepTest, TheTableCountsTheRunsThatReachedEachMilestone) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(PRESSMORA_BUILD_DIR) / "test-sweep";
  // Folders left by an earlier run are removed so that they can't add to the counts.
  fs::remove_all(dir);
  fs::create_directories(dir / "seed-1");
  fs::create_directories(dir / "seed-2");
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before Summary reads it.
  std::ofstream(dir / "seed-1/milestones.txt") << "floor1 200\nlevel5 60\nlevel6 70\n";
  std::ofstream(dir / "seed-2/milestones.txt") << "level5 90\n";
  const std::string table = Sweep::Summary({(dir / "seed-1").string(), (dir / "seed-2").string()});
  EXPECT_NE(table.find("floor1             1/2      3:20      3:20      3:20"), std::string::npos) << table;
  // Times of 60 and 90 seconds give 63, 75 and 87 at the three percentiles, printed as minutes and
  // seconds. The spacing is part of the match.
  EXPECT_NE(table.find("level5             2/2      1:03      1:15      1:27"), std::string::npos) << table;
  EXPECT_EQ(table.find("level6"), std::string::npos) << "the table keeps every fifth level";
  EXPECT_LT(table.find("floor1"), table.find("level5"));
}

}  // namespace
