#include <gtest/gtest.h>

#include "engine/store/StoreFixture.h"

namespace {

using namespace store_test;

TEST_F(StoreFileTest, AFailingCommitKeepsTheChangesSaysWhyAndIsTriedAgainUntilItWorks) {
  const std::string big(300 * 1024, 'p');
  WithStore([&](World& w, KeyValueStore& s) {
    s.SetInt("before", 1);
    w.Frame(kFrame);
    std::vector<bool> changes;
    s.OnSaveStateChange.Add([&](bool failing) { changes.push_back(failing); });

    testing::internal::CaptureStderr();
    {
      FileSizeCap cap(64 * 1024);  // the log cannot take the big value
      s.SetString("progress", big);
      w.Frame(kFrame);
      EXPECT_TRUE(s.IsSaveFailing());
      EXPECT_EQ(s.GetSaveFailure().rfind("saving failed: ", 0), 0u) << s.GetSaveFailure();
      EXPECT_EQ(s.GetSaveFailure().find("not an error"), std::string::npos) << s.GetSaveFailure();
      for (int i = 0; i < 600; ++i) {  // ten seconds of failing frames, with more changes
        s.SetInt("frame", i);
        w.Frame(kFrame);
      }
      EXPECT_FALSE(s.Save());
      EXPECT_TRUE(s.HasUnsavedChanges());
      EXPECT_EQ(s.GetString("progress"), big);  // kept in memory meanwhile
      EXPECT_EQ(s.GetInt("frame"), 599);
    }
    // Room again: the next try, a few seconds later at most, saves everything.
    const int64_t commits = s.GetCommitCount();
    int frames = 0;
    while (s.GetCommitCount() == commits && frames < 1000) {
      w.Frame(kFrame);
      ++frames;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LE(frames, KeyValueStore::kRetrySeconds * 60 + 1);
    EXPECT_FALSE(s.IsSaveFailing());
    EXPECT_TRUE(s.GetSaveFailure().empty());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Logged once when it failed and once when it worked again, not once a frame.
    size_t errors = 0;
    for (size_t at = log.find("] saving "); at != std::string::npos; at = log.find("] saving ", at + 1)) ++errors;
    EXPECT_EQ(errors, 2u) << log;
    EXPECT_NE(log.find("works again"), std::string::npos) << log;
  });
  WithStore([&](World&, KeyValueStore& s) {
    EXPECT_EQ(s.GetString("progress"), big);
    EXPECT_EQ(s.GetInt("frame"), 599);
    EXPECT_EQ(s.GetInt("before"), 1);
  });
}

TEST_F(StoreFileTest, TheLogStaysSmallSoANearlyFullDiskTakesALongSession) {
  // An hour of play commits a few times a second; here 5000 commits of changing values, with
  // no file allowed past 1 MiB (a log left to SQLite's default grows to about 4 MiB).
  long long largestLog = 0;
  WithStore([&](World& w, KeyValueStore& s) {
    FileSizeCap cap(1 << 20);
    for (int i = 0; i < 5000; ++i) {
      s.SetString("CurrencyKey", std::to_string(i * 1.5));
      s.SetString("row" + std::to_string(i % 40), std::string(120, static_cast<char>('a' + i % 26)));
      s.SetInt("frame", i);
      w.Frame(kFrame);
      largestLog = std::max<long long>(largestLog, static_cast<long long>(fs::file_size(path + "-wal")));
    }
    EXPECT_EQ(s.GetCommitCount(), 5000);
    EXPECT_FALSE(s.IsSaveFailing()) << s.GetSaveFailure();
  });
  EXPECT_LT(largestLog, 512 * 1024);
  WithStore([](World&, KeyValueStore& s) { EXPECT_EQ(s.GetInt("frame"), 4999); });
}

}  // namespace
