/*
 * Checks how the Backends service of a World settles its providers: which of two sources of
 * settings wins, what stands after a refused configuration, and whether a provider put in by hand
 * survives. Each test takes the service from a world of its own, feeds it settings or a fake, then
 * reads back the merged settings and the live objects, so that a value lost between the two shows.
 * Overrides and the save path are given before Configure, whose result carries both.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/services/Backends.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalVideoAds.h"

using namespace engine;

namespace {

// A provider that only counts, to stand in for the local one.
class CountingVideos : public RewardedVideoProvider {
 public:
  void Initialize(std::string_view) override { ++inits; }
  bool IsInitialized() const override { return inits > 0; }
  void SetConsent(bool) override {}
  void Load(std::string_view) override {}
  bool IsReady(std::string_view) const override { return false; }
  void Show(std::string_view) override {}
  bool IsShowing() const override { return false; }
  int inits = 0;
};

TEST(BackendsTest, TheCommandLineWinsOverTheGamesSettingsAndFilesGoBesideTheSave) {
  World w;
  Backends& b = w.Service<Backends>();
  BackendOverrides o;
  o.adsMode = LocalVideoAds::Mode::NoFill;
  o.adsVideoSeconds = 2;
  // The empty string here and the zero below are set values, not "no override": they must beat the
  // data's address and its 60 seconds.
  o.analyticsUrl = "";  // --analytics-url none
  o.remoteCacheExpiry = 0;
  o.seed = 99;
  b.SetOverrides(o);
  b.SetSavePath("/tmp/pressmora-backends/s.db");

  BackendSettings fromData;
  fromData.videos.loadSeconds = 3;
  fromData.videos.videoSeconds = 8;
  fromData.upload.url = "https://collector.example.org/in";
  fromData.remoteCacheExpirySeconds = 60;
  std::string error;
  ASSERT_TRUE(b.Configure(fromData, error)) << error;
  const BackendSettings& s = b.GetSettings();
  EXPECT_EQ(s.videos.mode, LocalVideoAds::Mode::NoFill);
  EXPECT_EQ(s.videos.videoSeconds, 2);
  EXPECT_EQ(s.videos.loadSeconds, 3);  // not overridden: the data's
  EXPECT_EQ(s.videos.seed, 99u);
  EXPECT_EQ(s.upload.url, "");
  EXPECT_EQ(s.remoteCacheExpirySeconds, 0);
  EXPECT_EQ(s.eventRecordPath, "/tmp/pressmora-backends/s.db.events.jsonl");
  EXPECT_EQ(s.eventQueuePath, "/tmp/pressmora-backends/s.db.events.db");
  EXPECT_EQ(b.Remote().GetCacheExpiry(), 0);
  EXPECT_EQ(b.Remote().Source().Describe(), "none");
  // The merged settings must also reach the provider made from them, not just the copy that
  // GetSettings returns.
  auto* videos = dynamic_cast<LocalVideoAds*>(&b.Videos());
  ASSERT_NE(videos, nullptr);
  EXPECT_EQ(videos->GetSettings().mode, LocalVideoAds::Mode::NoFill);
  EXPECT_EQ(&b.Videos(), videos);  // one per world until configured again
  std::filesystem::remove_all("/tmp/pressmora-backends");
}

TEST(BackendsTest, BadSourcesAreRefusedWithTheReasonAndTheDefaultsStand) {
  World w;
  Backends& b = w.Service<Backends>();
  struct Case {
    const char* source;
    const char* upload;
    const char* error;  // part of it; empty when accepted
    const char* used;   // the source in force
  };
  // A path that exists, so that a file is accepted as a source. It is kept in a local because the
  // table holds only its c_str().
  const std::string file = PRESSMORA_SOURCE_DIR "/CMakeLists.txt";
  const Case cases[] = {
      {"none", "", "", "none"},
      {"https://config.example.org/c.json", "http://127.0.0.1:1/in", "", "https://config.example.org/c.json"},
      {file.c_str(), "", "", file.c_str()},
      {"ftp://config.example.org/c.json", "", "is not an http(s) address", "none"},
      {"/no/such/config.json", "", "is not none, an http(s) address or a file", "none"},
      {"", "", "is not none", "none"},
      {"none", "collector.example.org", "'collector.example.org' is not an http(s) address", "none"},
  };
  // One service for all rows, so a refusal must also drop what an earlier row set: the file is in
  // force when the ftp row comes, and "none" must stand after it.
  for (const Case& c : cases) {
    BackendSettings s;
    s.remoteSource = c.source;
    s.upload.url = c.upload;
    std::string error;
    // An empty error marks an accepted row. Searching for it finds position 0 in whatever text
    // there is, so the next check bears only on refused rows.
    EXPECT_EQ(b.Configure(s, error), *c.error == 0) << c.source;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.source << ": " << error;
    EXPECT_EQ(b.Remote().Source().Describe(), c.used) << c.source;
    EXPECT_EQ(b.GetSettings().upload.url, *c.error ? "" : c.upload) << c.source;
  }
}

TEST(BackendsTest, FakesPutInBeforeFirstUseStay) {
  World w;
  Backends& b = w.Service<Backends>();
  auto fake = std::make_unique<CountingVideos>();
  // Taken before the move, which hands ownership to the service; the pointer is used below to
  // recognise the fake and read its count.
  CountingVideos* raw = fake.get();
  b.SetVideos(std::move(fake));
  b.Remote();  // the first use of another back-end settles the defaults, and keeps the fake
  b.Analytics();
  EXPECT_EQ(&b.Videos(), raw);
  b.Videos().Initialize("x");
  EXPECT_EQ(raw->inits, 1);
  EXPECT_NE(dynamic_cast<LocalAnalytics*>(&b.Analytics()), nullptr);  // in memory: no files
}

}  // namespace
