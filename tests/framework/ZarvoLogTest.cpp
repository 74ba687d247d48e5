/*
 * Checks the text of a log line and the level that decides whether it is written. A line passes
 * two filters, ZarvoLog's own level and the engine log's, so the fixture opens the engine's fully
 * and what is missing from stderr was held back by ZarvoLog. The fixture also changes the time
 * zone and the engine level of the whole process, and puts both back after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/system/WallClock.h"
#include "framework/core/ZarvoLog.h"

using namespace ZarvoGames::Framework;

namespace {

// Local time is the machine's; pin it so the stamp is known.
class ZarvoLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    // Copied now, because the setenv below may invalidate the pointer that getenv returned.
    if (hadTz_) oldTz_ = tz;
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ.
    tzset();
    oldLevel_ = engine::Log::GetLevel();
    engine::Log::SetLevel(engine::LogLevel::Debug);  // let every line through the platform log
    ZarvoLog::ResetForTests();
  }
  void TearDown() override {
    // A variable that was not set has to be removed again, since an empty TZ is not the same as
    // none.
    if (hadTz_)
      setenv("TZ", oldTz_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    engine::Log::SetLevel(oldLevel_);
    ZarvoLog::ResetForTests();
  }
  static std::chrono::system_clock::time_point At(int y, int mo, int d, int h, int mi, int s) {
    using namespace std::chrono;
    // Builds a UTC time, which equals local time while TZ is pinned to UTC.
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
  }
  bool hadTz_ = false;
  std::string oldTz_;
  engine::LogLevel oldLevel_ = engine::LogLevel::Warning;
};

TEST_F(ZarvoLogTest, LineHasLocalTimeFrameworkNameTagAndMessage) {
  EXPECT_EQ(ZarvoLog::Format("Ads", "rewarded loaded", At(2024, 3, 5, 14, 7, 9)),
            "2024-03-05 14:07:09 - ZarvoFramework/Ads: rewarded loaded");

  // Without a time the line reads the world's clock, so a moved clock shows in the log.
  engine::World w;
  w.Service<engine::WallClock>().SetFakeTime(At(2023, 12, 31, 23, 59, 58));
  // Three seconds after 23:59:58 on 31 December is 00:00:01 on 1 January, so the date, the month
  // and the year all have to roll over. The empty message leaves the line ending in a colon and a
  // space.
  w.Service<engine::WallClock>().AddOffset(3);
  EXPECT_EQ(ZarvoLog::Format("GDPR", ""), "2024-01-01 00:00:01 - ZarvoFramework/GDPR: ");
}

TEST_F(ZarvoLogTest, LevelDecidesWhichLinesAreWrittenAtWhichSeverity) {
  struct Case {
    ZarvoLogLevel level;
    bool debug, warning, error;
  };
  // A level lets through its own severity and the graver ones: WARNING drops the debug line and
  // keeps the other two.
  const Case cases[] = {
      {ZarvoLogLevel::ERROR, false, false, true},
      {ZarvoLogLevel::WARNING, false, true, true},
      {ZarvoLogLevel::DEBUG, true, true, true},
  };
  engine::World w;
  w.Service<engine::WallClock>().SetFakeTime(At(2024, 6, 1, 8, 0, 0));
  const std::string stamp = "2024-06-01 08:00:00 - ZarvoFramework/T: ";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    ZarvoLog::SetLogLevel(c.level);
    testing::internal::CaptureStderr();
    ZarvoLog::Log("T", "d");
    ZarvoLog::LogW("T", "w");
    ZarvoLog::LogE("T", "e");
    const std::string out = testing::internal::GetCapturedStderr();
    // The search text runs from the severity mark to the line end, so a line written at the wrong
    // severity is not found.
    EXPECT_EQ(out.find("[debug] " + stamp + "d\n") != std::string::npos, c.debug) << out;
    EXPECT_EQ(out.find("[warning] " + stamp + "w\n") != std::string::npos, c.warning) << out;
    EXPECT_EQ(out.find("[error] " + stamp + "e\n") != std::string::npos, c.error) << out;
  }
}

TEST_F(ZarvoLogTest, StartsAtErrorLevel) {
  // SetUp has just reset ZarvoLog, so a level set by an earlier test does not show here.
  EXPECT_EQ(ZarvoLog::GetLogLevel(), ZarvoLogLevel::ERROR);
  testing::internal::CaptureStderr();
  ZarvoLog::Log("T", "d");
  ZarvoLog::LogW("T", "w");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
