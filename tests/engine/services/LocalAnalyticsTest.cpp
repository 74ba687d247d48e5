/*
 * Follows an event from Track to a collector. It is held until the frame or the sink ends, written
 * as one JSON line to a journal and, when there is an upload address, kept in a queue on disk
 * until its batch is answered. The tests run frames against a local HTTP server and compare the
 * journal, the queue and what the collector took in. The last one kills a child process in the
 * middle of an upload and lets a second sink carry on from the files left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestHttpServer.h"
#include "engine/core/World.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/MainThreadQueue.h"

// POSIX leaves this declaration to the program. The kill test copies the environment to hand it,
// with two additions, to its child.
extern char** environ;

using namespace engine;
using nlohmann::json;
using services_test::TestHttpServer;

namespace {

// Emptied first, so that files of an earlier run cannot count as this one's. The process id keeps
// test programs that run at the same time apart.
std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("local_analytics_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A file that does not exist reads as no lines. A line cut short makes json::parse throw, so a
// half-written record fails the test instead of being skipped.
std::vector<json> Lines(const std::filesystem::path& path) {
  std::vector<json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// Takes the bytes as they are, because it is also used on the queue's database and its log. A file
// that cannot be opened reads as empty.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs frames of 1/60 s (sleeping a little for the worker) until done() or the time runs out.
template <class Done>
bool FramesUntil(World& w, Done done, double seconds = 20) {
  // The limit is real time, while each frame moves the world's clock by 1/60 s, so the two clocks
  // drift apart. The condition is tested before the limit, and one that already holds costs no
  // frame.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    w.Frame(1 / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Nothing pending, queued or on its way.
bool Settled(LocalAnalytics& a) {
  // Uploader() is dereferenced, so this is for sinks that were given an upload address.
  return a.PendingCount() == 0 && a.Queue().Count() == 0 && !a.Uploader()->InFlight();
}

// A collector that keeps each event once, by its id, and counts what came again.
struct Collector {
  // Guards the fields below, since Take runs in the server's handler while the test's thread goes
  // on. Count() locks it as well and std::mutex is not recursive, so code that already holds it
  // must read the ids directly, as the kill test does.
  std::mutex mutex;
  std::set<std::string> ids;
  int repeats = 0;
  std::vector<size_t> batches;
  std::vector<std::string> keys;

  void Take(const TestHttpServer::Request& r) {
    std::lock_guard<std::mutex> lock(mutex);
    const json body = json::parse(r.body);
    batches.push_back(body["events"].size());
    // A request without the header is noted as an empty string, so there is one entry for each
    // request and a missing key fails the later comparison.
    auto key = r.headers.find("x-api-key");
    keys.push_back(key == r.headers.end() ? "" : key->second);
    // The second part of what insert returns is false for an id already held: an event sent again
    // adds 1 to the repeats and leaves the set as it was.
    for (const json& e : body["events"]) repeats += ids.insert(e["id"].get<std::string>()).second ? 0 : 1;
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return ids.size();
  }
};

// Settings with both files in the given directory. Batches of 3 with no interval between them keep
// the runs short and the counts easy to follow. Without a url the sink only keeps its journal.
LocalAnalytics::Settings Beside(const std::filesystem::path& dir, const std::string& url = {}) {
  LocalAnalytics::Settings s;
  s.journalPath = (dir / "s.db.events.jsonl").string();
  s.queuePath = (dir / "s.db.events.db").string();
  s.upload.url = url;
  s.upload.batchSize = 3;
  s.upload.intervalSeconds = 0;
  return s;
}

TEST(LocalAnalyticsTest, EveryEventIsOneJsonLineWrittenAtTheEndOfItsFrame) {
  const auto dir = FreshDir("lines");
  World w;
  // Declared outside the block, which ends the first sink, so that the next run's id can be
  // compared with it.
  std::string firstSession;
  {
    LocalAnalytics a(w, Beside(dir));
    firstSession = a.SessionId();
    a.Track("app", "rewarded_trigger", json{{"placement", "popup_levelup"}});
    // Zero is still a value and must be written, while null parameters must leave their key out of
    // the line.
    a.Track("design", "Day0:ActiveProducts:0", nullptr, 0.0);
    a.Track("attribution", "connect");
    a.Track("app", "JoinABTestPanel", json{{"test_b", true}});
    EXPECT_TRUE(Lines(dir / "s.db.events.jsonl").empty());  // not before the frame ends
    w.Frame(1 / 60.0f);
    const auto lines = Lines(dir / "s.db.events.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "rewarded_trigger");
    EXPECT_EQ(lines[0]["channel"], "app");
    EXPECT_EQ(lines[0]["params"], (json{{"placement", "popup_levelup"}}));
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_EQ(lines[1]["value"], 0.0);
    EXPECT_FALSE(lines[1].contains("params"));
    EXPECT_FALSE(lines[2].contains("params"));
    EXPECT_EQ(lines[3]["params"]["test_b"], true);
    std::set<std::string> ids;
    for (const json& l : lines) {
      EXPECT_EQ(l["session"], a.SessionId());
      EXPECT_EQ(l["time"].get<std::string>().size(), 24u) << l["time"];  // 2025-01-02T03:04:05.678Z
      EXPECT_EQ(l["uptime"], 0.0);  // tracked before the first frame
      ids.insert(l["id"].get<std::string>());
    }
    EXPECT_EQ(ids.size(), 4u);
    a.Track("app", "tutorial_start");  // pending when the sink ends: written then
  }
  LocalAnalytics again(w, Beside(dir));
  EXPECT_NE(again.SessionId(), firstSession);  // a new run never repeats an id
  const auto lines = Lines(dir / "s.db.events.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4]["name"], "tutorial_start");
  EXPECT_FALSE(std::filesystem::exists(dir / "s.db.events.db"));  // no collector, no outbox
}

TEST(LocalAnalyticsTest, UploadsGoInBatchesWithTheKeyInTheHeaderOnly) {
  const auto dir = FreshDir("batches");
  // Declared before the server, whose handler refers to it, and so destroyed after it.
  Collector collector;
  TestHttpServer server([&](const TestHttpServer::Request& r) {
    collector.Take(r);
    return TestHttpServer::Reply{200, "{}"};
  });
  World w;
  auto settings = Beside(dir, server.Url("/collect"));
  settings.upload.apiKey = "K3M4LCOYQR4APMQLNDWIKV8373540960";
  LocalAnalytics a(w, settings);
  // Seven events in batches of 3 go out as 3, 3 and 1: the last batch is sent short rather than
  // held back until it fills.
  for (int i = 0; i < 7; ++i) a.Track("app", "tutorial_step_complete", json{{"step", i}});
  ASSERT_TRUE(FramesUntil(w, [&] { return Settled(a); }));
  EXPECT_EQ(collector.Count(), 7u);
  EXPECT_EQ(collector.repeats, 0);
  EXPECT_EQ(collector.batches, (std::vector<size_t>{3, 3, 1}));
  for (const std::string& k : collector.keys) EXPECT_EQ(k, settings.upload.apiKey);
  EXPECT_EQ(a.Uploader()->Accepted(), 7);
  // Recent writes to the queue may still sit in the database's write-ahead log, so the -wal file
  // is searched as well.
  for (const char* file : {"s.db.events.jsonl", "s.db.events.db", "s.db.events.db-wal"})
    EXPECT_EQ(ReadAll(dir / file).find(settings.upload.apiKey), std::string::npos) << file;
}

TEST(LocalAnalyticsTest, FailedUploadsBackOffAndRefusedOnesAreSetAside) {
  const auto dir = FreshDir("backoff");
  std::atomic<int> answers{0};
  World w;
  TestHttpServer server([&](const TestHttpServer::Request& r) {
    // The count is taken before it is raised: requests 0, 1 and 2 get a 503, and the fourth gets a
    // 200.
    const int n = answers++;
    // A 400 is a refusal of the batch itself, which is set aside and not tried again; a 503 is a
    // failure to be retried.
    if (r.path == "/refuse") return TestHttpServer::Reply{400, "bad"};
    return TestHttpServer::Reply{n < 3 ? 503 : 200, "{}"};
  });
  auto settings = Beside(dir, server.Url("/flaky"));
  LocalAnalytics a(w, settings);
  a.Track("app", "rewarded_shown", json{{"placement", "flying_cash"}});
  // When each attempt went out and when its answer came back, on the frame clock. Frames run
  // as fast as the CPU allows while the collector answers in real time, so the delay is read
  // from an answer to the next attempt, not between attempts.
  std::vector<double> sent, answered;
  bool wasInFlight = false;
  // The condition runs once before each frame, so a change of InFlight is dated to within a frame:
  // false to true is a sending, true to false an answer.
  ASSERT_TRUE(FramesUntil(w, [&] {
    const bool inFlight = a.Uploader()->InFlight();
    if (inFlight && !wasInFlight) sent.push_back(w.GetTime().unscaledTime);
    if (!inFlight && wasInFlight) answered.push_back(w.GetTime().unscaledTime);
    wasInFlight = inFlight;
    return Settled(a);
  }));
  // Three failures and the success. The shifts below give 1 << 0, 1 << 1 and 1 << 2, which are 1,
  // 2 and 4 s.
  ASSERT_EQ(sent.size(), 4u);
  ASSERT_GE(answered.size(), 3u);
  // Retries 1, 2 and 4 s after each failure (within a couple of frames).
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(sent[i] - answered[i - 1], 1 << (i - 1), 0.1) << i;
  // The accepted attempt has cleared the run of failures.
  EXPECT_EQ(a.Uploader()->Failures(), 0);

  const auto dir2 = FreshDir("refuse");
  LocalAnalytics refused(w, Beside(dir2, server.Url("/refuse")));
  refused.Track("app", "bad_event");
  ASSERT_TRUE(FramesUntil(w, [&] { return Settled(refused); }));
  // Settled already needs an empty queue, so the refused event has left the queue's count and is
  // kept in a count of its own.
  EXPECT_EQ(refused.Queue().RejectedCount(), 1);
  EXPECT_EQ(refused.Uploader()->Accepted(), 0);
}

TEST(LocalAnalyticsTest, UnreachableCollectorKeepsEveryEventQueued) {
  const auto dir = FreshDir("unreachable");
  World w;
  auto settings = Beside(dir, "http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/");
  // Shortens the waits before the second and third attempts to 0.1 and 0.2 s, so that three
  // failures come soon.
  settings.upload.firstRetrySeconds = 0.1;
  LocalAnalytics a(w, settings);
  for (int i = 0; i < 5; ++i) a.Track("app", "e");
  ASSERT_TRUE(FramesUntil(w, [&] { return a.Uploader()->Failures() >= 3; }));
  EXPECT_EQ(a.Queue().Count(), 5);
  // The third failure doubles 0.1 twice, to 0.4. By the thirtieth the doubling is far past the
  // maximum, which then holds.
  EXPECT_NEAR(a.Uploader()->RetryDelay(3), 0.4, 1e-9);
  EXPECT_NEAR(a.Uploader()->RetryDelay(30), settings.upload.maxRetrySeconds, 1e-9);
}

TEST(EventJournalTest, APastItsCapFileIsMovedAsideAndAFreshOneBegun) {
  const auto dir = FreshDir("journal");
  const std::string path = (dir / "e.jsonl").string();
  std::string error;
  {
    EventJournal j;
    ASSERT_TRUE(j.Open(path, error, 100)) << error;
    // Each line takes 35 bytes and its line break: two make 72, and a third would make 108, over
    // the cap of 100.
    for (int i = 0; i < 5; ++i) j.Write(R"({"n":)" + std::to_string(i) + R"(,"pad":"0123456789012345678"})");
    j.Flush();
  }
  // 35-byte lines, 100 bytes a file: two lines a file; the fifth starts a third, and ".1" is the second.
  EXPECT_EQ(Lines(dir / "e.jsonl").size(), 1u);
  // The move that made room for n = 4 put n = 2 and 3 here, where n = 0 and 1 had been.
  const auto older = Lines(dir / "e.jsonl.1");
  ASSERT_EQ(older.size(), 2u);
  EXPECT_EQ(older[0]["n"], 2);
  EventJournal reopened;  // appends, counting what is there
  ASSERT_TRUE(reopened.Open(path, error, 100));
  reopened.Write(R"({"n":5,"pad":"0123456789012345678"})");
  reopened.Flush();
  EXPECT_EQ(Lines(dir / "e.jsonl").size(), 2u);
  // A path below an ordinary file cannot be created, which gives a failure that does not depend on
  // permissions.
  EXPECT_FALSE(reopened.Open((dir / "e.jsonl" / "below-a-file").string(), error));
  EXPECT_NE(error.find("cannot write the event record"), std::string::npos) << error;
}

// The child of the test below: records 35 events and uploads until it is killed.
TEST(LocalAnalyticsChild, DISABLED_RecordAndUpload) {
  // Both are set by the parent. The DISABLED_ prefix keeps this out of ordinary runs; the parent
  // asks for it with a filter and the flag for disabled tests.
  const char* dir = std::getenv("ANALYTICS_CHILD_DIR");
  const char* url = std::getenv("ANALYTICS_CHILD_URL");
  ASSERT_TRUE(dir && url);
  World w;
  auto settings = Beside(dir, url);
  settings.upload.batchSize = 10;
  LocalAnalytics a(w, settings);
  for (int i = 0; i < 35; ++i) a.Track("app", "tutorial_step_complete", json{{"step", i}});
  // The condition never holds, so frames go on for 30 s unless the kill comes first; the parent
  // waits 20 s at most.
  FramesUntil(w, [] { return false; }, 30);
}

TEST(LocalAnalyticsTest, AKillDuringAnUploadLosesNoEventAndTheCollectorKeepsEachOnce) {
  const auto dir = FreshDir("kill");
  Collector collector;
  std::atomic<int> requests{0};
  // Frees the handler that holds back the second answer. It stays false until the child is dead,
  // so that answer cannot reach it.
  std::atomic<bool> release{false};
  TestHttpServer server([&](const TestHttpServer::Request& r) {
    collector.Take(r);  // taken in, but the second batch's answer never reaches the child
    // Counted after Take, so that when the test sees 2 the collector already holds both batches.
    if (++requests == 2)
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return TestHttpServer::Reply{200, "{}"};
  });

  const std::string filter = "--gtest_filter=LocalAnalyticsChild.DISABLED_RecordAndUpload";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back("ANALYTICS_CHILD_DIR=" + dir.string());
  env.push_back("ANALYTICS_CHILD_URL=" + server.Url("/collect"));
  // Pointers are taken only now that the vector of strings has stopped growing, since growth could
  // move the strings. posix_spawn needs the list to end in a null pointer.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // On Linux this link names the running program, so the child is this same test binary.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), disabled.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (requests < 2 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The kill, the wait and the release come before the assertions, so that a timeout leaves
  // neither a child running nor a handler stuck.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  release = true;
  ASSERT_EQ(requests.load(), 2) << "the child never reached its second batch";
  ASSERT_TRUE(WIFSIGNALED(status));

  const auto recorded = Lines(dir / "s.db.events.jsonl");
  ASSERT_EQ(recorded.size(), 35u);
  // The next run sends what was not acknowledged: the second batch again, and the rest.
  World w;
  auto settings = Beside(dir, server.Url("/collect"));
  settings.upload.batchSize = 10;
  LocalAnalytics again(w, settings);
  // Of the 35 events the first 10 were acknowledged. The second 10 are still queued, because their
  // answer never came, along with the 15 not yet sent.
  EXPECT_EQ(again.Queue().Count(), 25);
  ASSERT_TRUE(FramesUntil(w, [&] { return Settled(again); }));
  std::set<std::string> expected;
  for (const json& l : recorded) expected.insert(l["id"].get<std::string>());
  std::lock_guard<std::mutex> lock(collector.mutex);
  EXPECT_EQ(collector.ids, expected);
  EXPECT_EQ(collector.repeats, 10);  // the batch whose answer was lost, dropped by id
}

}  // namespace
