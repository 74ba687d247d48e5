/*
 * Drives rewarded videos from load to answer on the local ad back-end, with a mode that decides
 * how a load or a showing ends. The backoff that spaces retries is first measured alone; the other
 * tests start the framework through Rig, step frames until a video is offered, request it and
 * compare the callback's answers, the availability changes and the recorded analytics events.
 * Start has to come before StartGDPR, which sets the chain off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/services/LocalVideoAds.h"
#include "framework/FrameworkRig.h"
#include "framework/ads/ExponentialBackoff.h"
#include "framework/analytics/ZarvoAnalytics.h"

using framework_test::FrameworkRig;
using framework_test::SaveDir;
using ZarvoGames::Ads::ExponentialBackoff;
using ZarvoGames::Framework::ZarvoFramework;
using Mode = engine::LocalVideoAds::Mode;

namespace {

constexpr const char* kPlacement = "popup_levelup";

engine::RewardedVideoProvider& Videos(FrameworkRig& rig) { return rig.world().Service<engine::Backends>().Videos(); }

TEST(ExpBackoffTest, WaitsTheTableThenStaysAtTheLastAndStartsOverAfterAReset) {
  engine::World w;
  w.CreateGameObject("Host")->AddComponent<ExponentialBackoff>();
  std::vector<double> calls;
  auto backoff = ExponentialBackoff::CreateExpBackoff([&] { calls.push_back(w.GetTime().time); }, "Test");
  const std::vector<float> expected{0, 1, 2, 4, 8, 10, 10, 15, 30, 60, 90, 90, 90};
  double startedAt = 0;
  // In the first round the first Start calls at once, so the second can already open the 1 s wait.
  // No frame runs before the next round notes its time, so that wait is still measured from its
  // beginning.
  for (float delay : expected) {
    startedAt = w.GetTime().time;
    const size_t before = calls.size();
    backoff->Start();
    backoff->Start();  // a start while a wait runs is ignored
    if (delay == 0) {
      EXPECT_EQ(calls.size(), before + 1);  // at once, inside Start
    }
    while (calls.size() == before) w.Frame(1 / 60.f);
    EXPECT_NEAR(calls.back() - startedAt, delay, 1.5 / 60) << "delay " << delay;
  }
  EXPECT_EQ(calls.size(), expected.size());
  backoff->Start();
  EXPECT_TRUE(backoff->IsWaiting());
  backoff->Reset();  // stops the wait, and the next start is at once
  EXPECT_FALSE(backoff->IsWaiting());
  // 100 s of frames, longer than the longest wait of 90 s, so a wait that outlived Reset would add
  // a call.
  for (int i = 0; i < 100 * 60; ++i) w.Frame(1 / 60.f);
  EXPECT_EQ(calls.size(), expected.size());
  backoff->Start();
  EXPECT_EQ(calls.size(), expected.size() + 1);
}

// The member order matters: rig opens its save inside dir, so dir is built first and, as members
// die in reverse, removed after the world is gone.
struct Rig {
  SaveDir dir;
  FrameworkRig rig{dir.Save()};
  std::vector<bool> availability;

  // The back-end values are set before Start, which passes them to Configure. The handler is added
  // before StartGDPR so that the first change is recorded too.
  explicit Rig(Mode mode) {
    rig.backends.videos.mode = mode;
    rig.backends.videos.loadSeconds = 1;
    rig.backends.videos.videoSeconds = 5;
    rig.backends.videos.closeAfterSeconds = 2;
    rig.backends.videos.initSeconds = 0.5;
    rig.Start();
    ZarvoFramework::OnRewardedAvailabilityChanged.Add([this](bool a) { availability.push_back(a); });
    ZarvoFramework::StartGDPR();
  }
  // Compares the whole params object, so an event with another placement or an extra parameter
  // does not count.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : rig.events)
      if (e.name == name && e.params == nlohmann::json{{"placement", kPlacement}}) ++n;
    return n;
  }
};

TEST(RewardedVideoTest, EachShownVideoAnswersOnceAndIsReplacedByANewOne) {
  struct Case {
    Mode mode;
    bool paid;
    int triggers;  // a video that cannot play never shows
  };
  for (const Case& c : {Case{Mode::Watch, true, 1}, Case{Mode::Close, false, 1}, Case{Mode::PlayFail, false, 0}}) {
    SCOPED_TRACE(engine::LocalVideoAds::ModeName(c.mode));
    Rig r(c.mode);
    EXPECT_FALSE(ZarvoFramework::HasRewardedVideo());
    // 0.5 s of init and 1 s of load make a video ready after about 1.5 s, within the limit of 3 s.
    ASSERT_TRUE(r.rig.StepUntil([] { return ZarvoFramework::HasRewardedVideo(); }, 3));
    EXPECT_EQ(r.availability, std::vector<bool>{true});

    std::vector<bool> results;
    ZarvoFramework::ShowRewardedVideo(kPlacement, [&](bool watched) { results.push_back(watched); });
    EXPECT_TRUE(results.empty());  // a loaded video answers when it ends
    EXPECT_EQ(r.availability, (std::vector<bool>{true, false}));
    // A second request while it shows answers false at once.
    std::vector<bool> second;
    ZarvoFramework::ShowRewardedVideo(kPlacement, [&](bool watched) { second.push_back(watched); });
    EXPECT_EQ(second, std::vector<bool>{false});

    // Long enough for both endings: a watched video ends after 5 s, a closed one after 2 s.
    r.rig.StepSeconds(6);
    EXPECT_EQ(results, std::vector<bool>{c.paid});
    // Two requests were made, but the one refused during the showing adds to neither count. A
    // video that fails to play still counts as rewarded_shown, though not as rewarded_trigger.
    EXPECT_EQ(r.Count("rewarded_trigger"), c.triggers);
    EXPECT_EQ(r.Count("rewarded_shown"), 1);
    EXPECT_EQ(r.rig.store().GetInt(ZarvoGames::Analytics::ZarvoAnalytics::GameCountKey, 0), 1);
    // The next video loads by itself, and the old request never hears again.
    EXPECT_TRUE(r.rig.StepUntil([] { return ZarvoFramework::HasRewardedVideo(); }, 3));
    r.rig.StepSeconds(10);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(r.availability, (std::vector<bool>{true, false, true}));
  }
}

TEST(RewardedVideoTest, WithoutFillNoVideoIsOfferedAndRequestsAnswerFalseAtOnce) {
  for (Mode mode : {Mode::NoFill, Mode::LoadFail}) {
    SCOPED_TRACE(engine::LocalVideoAds::ModeName(mode));
    Rig r(mode);
    int failures = 0;
    // Added after StartGDPR but before any frame, so the first failure is counted as well.
    Videos(r.rig).GetEvents().LoadFailed.Add([&](const std::string&, const std::string&) { ++failures; });
    r.rig.StepSeconds(40);
    // With the first failure near 1.5 s, waits of 1, 2, 4, 8 and 10 s plus 1 s per load give
    // failures near 3.5, 6.5, 11.5, 20.5 and 31.5 s: six within 40 s. Retries without waits would
    // give far more than eight.
    EXPECT_GE(failures, 6);  // retried at 0, 1, 2, 4, 8, 10, 10 s (each load takes 1 s)
    EXPECT_LE(failures, 8);
    EXPECT_TRUE(r.availability.empty());
    std::vector<bool> results;
    ZarvoFramework::ShowRewardedVideo(kPlacement, [&](bool watched) { results.push_back(watched); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(r.Count("rewarded_trigger"), 0);
  }
}

TEST(RewardedVideoTest, AnotherAdUnitsCallbacksChangeNothing) {
  // NoFill keeps the back-end from offering a video of its own, so the changes below come from the
  // events raised by hand.
  Rig r(Mode::NoFill);
  r.rig.StepSeconds(1);
  auto& events = Videos(r.rig).GetEvents();
  events.Loaded.Raise("someone-elses-unit");
  EXPECT_FALSE(ZarvoFramework::HasRewardedVideo());
  EXPECT_TRUE(r.availability.empty());
  const std::string ours = ZarvoFramework::Settings().AdUnitDetails.RewardedVideoAdUnit;
  events.Loaded.Raise(ours);
  EXPECT_TRUE(ZarvoFramework::HasRewardedVideo());
  events.Expired.Raise("someone-elses-unit");
  EXPECT_TRUE(ZarvoFramework::HasRewardedVideo());
  events.Expired.Raise(ours);  // an expired video is no longer offered; a new one is asked for
  EXPECT_FALSE(ZarvoFramework::HasRewardedVideo());
  EXPECT_EQ(r.availability, (std::vector<bool>{true, false}));
}

}  // namespace
