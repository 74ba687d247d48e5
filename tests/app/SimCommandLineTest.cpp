// The simulator's command line: a run's options survive the trip through the arguments a
// sweep hands each run, and bad options are refused naming the option.
#include <gtest/gtest.h>

#include "app/SimCommandLine.h"

namespace {

using pressmora::SimCommandLine;
using pressmora::sim::BuyPolicy;
using pressmora::sim::SimOptions;

// Parses a full set of options, writes them back with ToArgs and parses the result again. Checking
// both o and back tells a value misread the first time from one lost on the way back.
TEST(SimCommandLineTest, ARunsOptionsSurviveTheRoundTrip) {
  SimOptions o;
  std::string error;
  // The arguments mix the two accepted spellings, "--seed=77" and "--minutes 12.5"; --quiet stands
  // alone without a value.
  ASSERT_TRUE(SimCommandLine::Parse({"--minutes", "12.5", "--seed=77", "--buy", "save", "--taps", "0", "--collect",
                                     "off", "--operators=off", "--floors", "off", "--videos", "on", "--ads-fill", "40",
                                     "--session", "5", "--away", "2.5", "--sample", "3", "--out", "x/y", "--quiet"},
                                    o, error))
      << error;
  // back starts as a fresh SimOptions, so an option that ToArgs left out would show up with its
  // default value.
  SimOptions back;
  ASSERT_TRUE(SimCommandLine::Parse(SimCommandLine::ToArgs(o), back, error)) << error;
  for (const SimOptions* p : {&o, &back}) {
    EXPECT_EQ(p->minutes, 12.5);
    EXPECT_EQ(p->seed, 77u);
    EXPECT_EQ(p->bot.buy, BuyPolicy::Save);
    EXPECT_EQ(p->bot.tapsPerSecond, 0);
    EXPECT_FALSE(p->bot.collectLevelUps);
    EXPECT_FALSE(p->bot.hireOperators);
    EXPECT_FALSE(p->bot.unlockFloors);
    EXPECT_TRUE(p->bot.watchVideos);
    EXPECT_EQ(p->adsFillPercent, 40);
    EXPECT_EQ(p->sessionMinutes, 5);
    EXPECT_EQ(p->awayHours, 2.5);
    EXPECT_EQ(p->sampleSeconds, 3);
    EXPECT_EQ(p->outDir, "x/y");
    EXPECT_TRUE(p->quiet);
  }
}

// The rows cover values out of range, of the wrong kind, missing or empty, and an unknown option.
// --session 5 and --away 1 are each refused when given alone, while the round trip above accepts
// the two together.
TEST(SimCommandLineTest, BadOptionsAreRefusedNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"--taps", "-1"}, "--taps"},        {{"--taps", "fast"}, "--taps"},
      {{"--buy", "greedy"}, "--buy"},      {{"--minutes"}, "--minutes"},
      {{"--jobs", "0"}, "--jobs"},         {{"--runs", "2.5"}, "--runs"},
      {{"--videos", "yes"}, "--videos"},   {{"--session", "5"}, "--session"},
      {{"--away", "1"}, "--away"},         {{"--seed", "-3"}, "--seed"},
      {{"--frobnicate"}, "--frobnicate"},  {{"--out", ""}, "--out"},
  };
  for (const Case& c : cases) {
    SimOptions o;
    // A new string for each case, so a message left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(SimCommandLine::Parse(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

}  // namespace
