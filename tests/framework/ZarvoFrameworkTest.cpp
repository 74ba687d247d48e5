/*
 * Checks what the framework's static calls promise when no ad is ready: the caller's callback
 * still runs, before the call returns. It also pins the order of start-up, where the config event
 * comes before the config flag, and the lifetime of objects in the service registry. The tests use
 * a bare world with the component on it, without save file, settings or back-end configuration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoServices.h"

using namespace ZarvoGames::Framework;

namespace {

// Resets the class-wide state on both sides of a test, because the static calls would otherwise
// carry it into the next one. TearDown runs before the members are destroyed, so the world still
// exists during the last reset.
class ZarvoFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZarvoFramework::ResetForTests();
    framework = w.CreateGameObject("ZarvoFramework")->AddComponent<ZarvoFramework>();
  }
  void TearDown() override { ZarvoFramework::ResetForTests(); }
  engine::World w;
  ZarvoFramework* framework = nullptr;
};

TEST_F(ZarvoFrameworkTest, NoVideoCallsBackFalseOnceBeforeReturning) {
  EXPECT_FALSE(ZarvoFramework::HasRewardedVideo());
  EXPECT_FALSE(ZarvoFramework::IsRewardedVideoAvailable());
  std::vector<bool> results;
  ZarvoFramework::ShowRewardedVideo("double_earnings", [&](bool watched) { results.push_back(watched); });
  EXPECT_EQ(results, std::vector<bool>{false});
  for (int i = 0; i < 3; ++i) w.Frame(1 / 60.f);  // nothing arrives later either
  EXPECT_EQ(results, std::vector<bool>{false});
  ZarvoFramework::ShowRewardedVideo("flying_cash", nullptr);  // a caller without a callback is fine
}

TEST_F(ZarvoFrameworkTest, InterstitialRunsItsCallbackAtOnceAndReportsNotShown) {
  int calls = 0;
  EXPECT_FALSE(ZarvoFramework::ShowInterstitial([&] { ++calls; }));
  EXPECT_EQ(calls, 1);
  ZarvoFramework::ForceToShowInterstitial([&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(ZarvoFramework::HasInterstitial());
}

TEST_F(ZarvoFrameworkTest, StartUpRaisesConfigFetchedOnceBeforeTheFlagAndWithoutVideo) {
  int raised = 0;
  // Both begin as true, so the false checks below also fail if the handler never runs.
  bool flagSeen = true, videoSeen = true;
  ZarvoFramework::OnRemoteConfigFetched.Add([&] {
    ++raised;
    flagSeen = ZarvoFramework::IsConfigFetched();
    videoSeen = ZarvoFramework::HasRewardedVideo();
  });
  EXPECT_FALSE(ZarvoFramework::IsConfigFetched());
  ZarvoFramework::StartGDPR();
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(flagSeen);
  EXPECT_FALSE(videoSeen);
  EXPECT_TRUE(ZarvoFramework::IsConfigFetched());
  // A second start must not raise the event again.
  ZarvoFramework::StartGDPR();
  EXPECT_EQ(raised, 1);
}

struct FakeAds {};
struct FakeRemote {};

TEST_F(ZarvoFrameworkTest, ServicesAreFoundByTypeAndEndWithTheirWorld) {
  auto ads = std::make_shared<FakeAds>();
  ZarvoServices::AddService(ads);
  EXPECT_EQ(ZarvoServices::GetService<FakeAds>(), ads.get());
  EXPECT_EQ(ZarvoServices::GetService<FakeAds>(), ads.get());

  auto other = std::make_shared<FakeAds>();
  ZarvoServices::AddService(other);  // replaces
  EXPECT_EQ(ZarvoServices::GetService<FakeAds>(), other.get());

  // Asking for a type that was not added gives null and writes a line with the type's name, so
  // stderr is captured around the call.
  testing::internal::CaptureStderr();
  EXPECT_EQ(ZarvoServices::GetService<FakeRemote>(), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("FakeRemote"), std::string::npos);

  // Watches without owning: once other is dropped, the registry holds the last reference, and
  // expired() tells when it lets go.
  std::weak_ptr<FakeAds> watch = other;
  other.reset();
  {
    engine::World next;  // becomes current: a fresh registry
    EXPECT_FALSE(ZarvoServices::HasService<FakeAds>());
  }
  EXPECT_FALSE(watch.expired());  // still held by the first world
  // The inner world has ended, so this reaches the first world's registry again and releases the
  // service.
  ZarvoServices::Reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(ZarvoServices::HasService<FakeAds>());
}

}  // namespace
