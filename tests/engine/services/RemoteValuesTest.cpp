/*
 * Runs RemoteValues against a document on disk and a loopback HTTP server, checking when fetched
 * values become visible, when the store answers in place of the source, and how failures are
 * reported. Instances made in one test share the fixture's queue, store and fake clock, so a later
 * one finds what an earlier one stored. Answers arrive through the queue, which must be drained
 * after a fetch is started; the fixture's Fetch does both. Fetched values replace the defaults at
 * Activate, not before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "TestHttpServer.h"
#include "engine/core/World.h"
#include "engine/services/HttpDocumentSource.h"
#include "engine/services/LocalDocumentSource.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/services/RemoteValues.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/WallClock.h"

using namespace engine;
using services_test::DrainUntil;
using services_test::TestHttpServer;
using Outcome = RemoteValues::FetchResult::Outcome;

namespace {

class RemoteValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test so that tests do not share files, and emptied first in case an
    // interrupted run left some behind.
    dir = std::filesystem::temp_directory_path() /
          ("remote_values_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A fixed time makes expiry depend on the test alone. One second is 10000000 units, as the
    // expiry test counts it.
    clock.SetFakeFileTime(133000000000000000);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string WriteDocument(const std::string& text) {
    const std::string path = (dir / "doc.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. An earlier document is overwritten.
    std::ofstream(path) << text;
    return path;
  }
  std::unique_ptr<RemoteValues> Make(std::unique_ptr<RemoteDocumentSource> source) {
    return std::make_unique<RemoteValues>(std::move(source), queue, store, clock, "Remote");
  }
  std::unique_ptr<RemoteValues> FromFile(const std::string& path) {
    return Make(std::make_unique<LocalDocumentSource>(queue, path));
  }
  // Fetches, checks nothing answered inside the call, and returns the answer.
  RemoteValues::FetchResult Fetch(RemoteValues& values) {
    std::optional<RemoteValues::FetchResult> got;
    values.Fetch([&](const RemoteValues::FetchResult& r) { got = r; });
    EXPECT_FALSE(got.has_value()) << "answered inside Fetch";
    EXPECT_TRUE(DrainUntil(queue, [&] { return got.has_value(); }));
    // After a timeout got is empty; a default result lets the caller's own checks run instead of
    // throwing.
    return got.value_or(RemoteValues::FetchResult{});
  }

  std::filesystem::path dir;
  MainThreadQueue queue;
  World world;
  // Must stay below world, which it is built from; destruction runs in reverse, so the store goes
  // first.
  KeyValueStore store{world};
  WallClock clock;
};

TEST_F(RemoteValuesTest, FetchedValuesShowOnlyAfterActivationAndOverDefaults) {
  // One value of each shape: an object comes back as compact JSON text, a string without its
  // quotes, a number as its digits.
  auto values = FromFile(WriteDocument(R"({"game_config": {"DefaultValues": {"x": 1}}, "plain": "text", "n": 5})"));
  values->SetDefaults({{"game_config", "builtin"}, {"other", "kept"}});
  EXPECT_EQ(values->GetString("game_config"), "builtin");
  EXPECT_EQ(values->GetString("unknown"), "");

  EXPECT_EQ(Fetch(*values).outcome, Outcome::Fetched);
  EXPECT_EQ(values->GetString("game_config"), "builtin");  // fetched, not active yet
  EXPECT_TRUE(values->Activate());
  EXPECT_FALSE(values->Activate());  // nothing new
  EXPECT_EQ(values->GetString("game_config"), R"({"DefaultValues":{"x":1}})");
  EXPECT_EQ(values->GetString("plain"), "text");
  EXPECT_EQ(values->GetString("n"), "5");
  EXPECT_EQ(values->GetString("other"), "kept");
}

TEST_F(RemoteValuesTest, AFreshFetchAnswersFromTheStoreAcrossRunsUntilItExpires) {
  const std::string path = WriteDocument(R"({"k": "v1"})");
  {
    auto values = FromFile(path);
    values->SetCacheExpiry(3600);
    EXPECT_EQ(Fetch(*values).outcome, Outcome::Fetched);
    values->Activate();
  }
  std::filesystem::remove(path);  // from now on the source fails
  // 3599 seconds after the fetch, one short of the expiry, so the missing file is not noticed.
  clock.SetFakeFileTime(133000000000000000 + 3599LL * 10000000);
  auto values = FromFile(path);
  values->SetCacheExpiry(3600);
  EXPECT_EQ(values->GetString("k"), "v1");  // the active values of the last run
  EXPECT_EQ(Fetch(*values).outcome, Outcome::Cached);

  // At exactly 3600 seconds the stored answer has expired and the source is asked again.
  clock.SetFakeFileTime(133000000000000000 + 3600LL * 10000000);
  const auto late = Fetch(*values);
  EXPECT_EQ(late.outcome, Outcome::Failed);
  EXPECT_NE(late.error.find("cannot read"), std::string::npos) << late.error;
  EXPECT_EQ(values->GetString("k"), "v1");  // a failure keeps what there was
  values->SetCacheExpiry(0);
  WriteDocument(R"({"k": "v2"})");
  EXPECT_EQ(Fetch(*values).outcome, Outcome::Fetched);  // expiry 0 always asks
}

TEST_F(RemoteValuesTest, NoSourceBadDocumentsAndSharedFetches) {
  auto none = FromFile("");
  EXPECT_EQ(none->Source().Describe(), "none");
  EXPECT_EQ(Fetch(*none).outcome, Outcome::NoSource);
  EXPECT_FALSE(none->HasFetchedValues());

  // The array and the quoted text are valid JSON, yet they fail too: the top level has to be an
  // object.
  for (const char* bad : {"[1,2]", "not json", "", "\"text\""}) {
    auto values = FromFile(WriteDocument(bad));
    const auto r = Fetch(*values);
    EXPECT_EQ(r.outcome, Outcome::Failed) << bad;
    EXPECT_FALSE(r.HasValues()) << bad;
  }

  auto values = FromFile(WriteDocument(R"({"k": 1})"));
  int answers = 0;
  // Both calls are made before the queue is drained, and both callbacks must report Fetched; any
  // other outcome adds 0 and the wait times out.
  values->Fetch([&](const RemoteValues::FetchResult& r) { answers += r.outcome == Outcome::Fetched; });
  values->Fetch([&](const RemoteValues::FetchResult& r) { answers += r.outcome == Outcome::Fetched; });
  ASSERT_TRUE(DrainUntil(queue, [&] { return answers == 2; }));
}

TEST_F(RemoteValuesTest, OverHttpAStatusOtherThan2xxFails) {
  TestHttpServer server([](const TestHttpServer::Request& r) {
    return r.path == "/config" ? TestHttpServer::Reply{200, R"({"game_config": "{}"})"}
                               : TestHttpServer::Reply{404, "no"};
  });
  auto values = Make(std::make_unique<HttpDocumentSource>(queue, server.Url("/config"), 5));
  values->SetCacheExpiry(0);
  EXPECT_EQ(Fetch(*values).outcome, Outcome::Fetched);
  values->Activate();
  EXPECT_EQ(values->GetString("game_config"), "{}");

  auto missing = Make(std::make_unique<HttpDocumentSource>(queue, server.Url("/gone"), 5));
  // The store already holds values fetched at this same clock reading; expiry 0 makes sure the
  // source is asked, so the 404 is seen.
  missing->SetCacheExpiry(0);
  const auto r = Fetch(*missing);
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_EQ(r.error, "HTTP status 404");
}

}  // namespace
