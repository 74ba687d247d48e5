/*
 * Drives the framework's start through a test rig: StartGDPR settles consent, then the services
 * start, the configuration is fetched or taken from what was kept, and OnRemoteConfigFetched
 * fires. Calling rig.Start() again plays the next launch of the same install, since the save
 * directory stays while the world, events and handlers begin anew. Handlers are therefore added
 * after Start, and before StartGDPR, which can finish the whole chain before it returns. The
 * remaining tests check how players are split over A/B tests and when the framework's templates
 * are made.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../engine/services/TestHttpServer.h"
#include "framework/FrameworkRig.h"
#include "framework/config/ABHandler.h"
#include "framework/config/ZarvoRemoteConfig.h"
#include "framework/gdpr/ZarvoGDPRService.h"

using framework_test::FrameworkRig;
using framework_test::SaveDir;
using services_test::TestHttpServer;
using ZarvoGames::Config::ABHandler;
using ZarvoGames::Config::ZarvoRemoteConfig;
using ZarvoGames::Framework::ZarvoFramework;

namespace {

// A configuration server on 127.0.0.1 whose document the test sets; it counts the requests.
struct ConfigServer {
  std::string document;
  std::atomic<int> requests{0};
  // Declared after the document and the counter because its handler uses both: members are built
  // in order and destroyed in reverse, so the server goes first. The document must hold valid JSON
  // by the first request, as parsing an empty string throws.
  TestHttpServer server{[this](const TestHttpServer::Request&) {
    ++requests;
    return TestHttpServer::Reply{200, nlohmann::json{{"game_config", nlohmann::json::parse(document)}}.dump()};
  }};
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(server.Port()) + "/config"; }
};

// The tests argument is spliced in as raw JSON text, so it has to be a complete object; the
// default is an empty one, with no test to join.
std::string Document(int frequency, const std::string& tests = "{}", int filter = 50) {
  return R"({"DefaultValues":{"first_interstitial_time":10,"interstitial_frequency":)" + std::to_string(frequency) +
         R"(,"time_interval_after_rewarded_video":120,"max_game_count_for_ads":2,"abTestsFilter":)" +
         std::to_string(filter) + R"(},"ABTests":)" + tests + "}";
}

TEST(ConsentTest, ARegionThatNeedsConsentWaitsForTheAnswerOnceThenNeverAsksAgain) {
  SaveDir dir;
  ConfigServer config;
  config.document = Document(45);
  FrameworkRig rig(dir.Save());
  rig.region = "DE";
  rig.backends.remoteSource = config.Address();
  int ready = 0;

  rig.Start();
  ZarvoFramework::OnRemoteConfigFetched.Add([&] { ++ready; });
  ZarvoFramework::StartGDPR();
  EXPECT_EQ(rig.prompt->shown, 1);
  // Longer than the 12 s limit of the configuration fetch, so a limit that already ran during the
  // popup would show up as a ready event.
  rig.StepSeconds(20);  // the consent popup has no time limit
  EXPECT_TRUE(rig.events.empty()) << rig.events.front().name;
  EXPECT_EQ(config.requests.load(), 0);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(rig.store().GetInt(ZarvoGames::GDPR::ZarvoGDPRService::SHOULD_ASK_FOR_CONSENT, 1), 1);

  rig.prompt->accepted();
  // The default of 1 stands for a missing key as well, so a 0 here proves that the answer was
  // written to the save.
  EXPECT_EQ(rig.store().GetInt(ZarvoGames::GDPR::ZarvoGDPRService::SHOULD_ASK_FOR_CONSENT, 1), 0);
  EXPECT_TRUE(rig.HasEvent("connect"));  // the services started with the answer
  EXPECT_TRUE(rig.StepUntil([&] { return ready == 1; }, 5));
  EXPECT_EQ(config.requests.load(), 1);
  EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, 45);

  // The next start asks nothing: everything up to the fetch runs inside StartGDPR.
  rig.Start();
  ZarvoFramework::StartGDPR();
  EXPECT_EQ(rig.prompt->shown, 0);
  EXPECT_TRUE(rig.HasEvent("connect"));
}

TEST(ConsentTest, TheShippedRegionListAndTheSwitches) {
  struct Case {
    const char* region;
    bool enabled, testing, asked;
  };
  // Asking needs the service enabled, and then either a listed region or testing mode. Testing
  // makes even US ask, but cannot override a disabled service, as the DE row with false, true
  // shows. The match is case sensitive, so "de" is not asked, and neither is an empty region.
  const Case cases[] = {
      {"DE", true, false, true},  {"GB", true, false, true},  {"UK", true, false, true},
      {"IS", true, false, true},  {"LI", true, false, true},  {"NO", true, false, true},
      {"US", true, false, false}, {"", true, false, false},   {"de", true, false, false},
      {"US", true, true, true},   {"DE", false, true, false}, {"DE", false, false, false},
  };
  SaveDir dir;
  FrameworkRig rig(dir.Save());
  for (const Case& c : cases) {
    rig.region = c.region;
    rig.settings.IsEnabled = c.enabled;
    rig.settings.EnableTesting = c.testing;
    rig.Start();
    bool settled = false;
    ZarvoFramework::OnRemoteConfigFetched.Add([&] { settled = true; });
    ZarvoFramework::StartGDPR();
    EXPECT_EQ(rig.prompt->shown, c.asked ? 1 : 0) << "'" << c.region << "' " << c.enabled << c.testing;
    EXPECT_EQ(settled, !c.asked) << "'" << c.region << "'";  // no source: ready in the same call
    // The save is shared by the cases, so the flag is put back to keep an earlier outcome from
    // suppressing the next prompt.
    rig.store().SetInt(ZarvoGames::GDPR::ZarvoGDPRService::SHOULD_ASK_FOR_CONSENT, 1);
  }
}

TEST(RemoteConfigTest, BuiltInThenFetchedThenCachedWhenTheServerIsGone) {
  SaveDir dir;
  FrameworkRig rig(dir.Save());
  int ready = 0;

  // Nothing cached and no source: the built-in document, ready at once.
  rig.Start();
  ZarvoFramework::OnRemoteConfigFetched.Add([&] { ++ready; });
  ZarvoFramework::StartGDPR();
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(ZarvoFramework::IsConfigFetched());
  EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, 30);
  EXPECT_EQ(ZarvoFramework::RemoteConfig().TimeIntervalAfterRewardedVideo, 120);

  // Fetched from the server: ready when it answers, well before the time limit. The cache
  // takes the remote value as it was before the fetched one was activated, so it holds the
  // document of the fetch before.
  std::string address;
  {
    ConfigServer config;
    address = config.Address();
    rig.backends.remoteSource = address;
    rig.backends.remoteCacheExpirySeconds = 0;
    // Two rounds are needed to see the cache lag: after the fetch of 88 the save holds 77, while
    // the remote service itself has kept 88. The offline start below tells the two apart.
    for (int frequency : {77, 88}) {
      config.document = Document(frequency);
      rig.Start();
      ready = 0;
      ZarvoFramework::OnRemoteConfigFetched.Add([&] { ++ready; });
      ZarvoFramework::StartGDPR();
      EXPECT_EQ(ready, 0);  // a fetch always answers later
      EXPECT_TRUE(rig.StepUntil([&] { return ready == 1; }, 5));
      EXPECT_LT(rig.world().GetTime().time, 5.0);
      EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, frequency);
      EXPECT_EQ(rig.framework()->remoteService()->CompletedBy(), "fetch");
      rig.StepSeconds(13);  // the time limit passes after completion: nothing more
      EXPECT_EQ(ready, 1);
    }
    // Compared as parsed JSON, so key order and spacing do not matter; the "null" default turns a
    // missing entry into a failed comparison, not a parse error.
    EXPECT_EQ(nlohmann::json::parse(rig.store().GetString(ZarvoRemoteConfig::LastFetchedConfigKey, "null")),
              nlohmann::json::parse(Document(77)));
  }

  // The server is gone: the cached document applies at once, and the time limit completes
  // the start after 12 s of game time with the values the remote service kept.
  rig.Start();
  ready = 0;
  ZarvoFramework::OnRemoteConfigFetched.Add([&] { ++ready; });
  ZarvoFramework::StartGDPR();
  EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, 77);
  // 11.9 s and then 0.2 s more step across the 12 s limit, pinning it from both sides.
  rig.StepSeconds(11.9f);
  EXPECT_EQ(ready, 0);
  EXPECT_FALSE(ZarvoFramework::IsConfigFetched());
  rig.StepSeconds(0.2f);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, 88);
  EXPECT_EQ(rig.framework()->remoteService()->CompletedBy(), "timeout");
}

TEST(RemoteConfigTest, ANewPlayerJoinsATestByTheFilterAndKeepsItsValuesAcrossStarts) {
  const std::string tests = R"({"fast":{"interstitial_frequency":5},"slow":{"interstitial_frequency":90}})";
  // The two ends of the filter take chance out of joining: at 0 nobody joins, at 100 everybody
  // does. Which of the two tests is drawn stays open, so the expected frequency follows from the
  // joined key.
  for (int filter : {0, 100}) {
    SCOPED_TRACE(filter);
    SaveDir dir;
    ConfigServer config;
    config.document = Document(30, tests, filter);
    FrameworkRig rig(dir.Save());
    rig.backends.remoteSource = config.Address();
    rig.backends.remoteCacheExpirySeconds = 0;
    bool ready = false;
    rig.Start();
    ZarvoFramework::OnRemoteConfigFetched.Add([&] { ready = true; });
    ZarvoFramework::StartGDPR();
    ASSERT_TRUE(rig.StepUntil([&] { return ready; }, 5));
    const std::string joined = ZarvoFramework::GetCurrentABTestKey();
    // Cleared whether or not the player joined, so someone the filter left out is not drawn again
    // at the next start.
    EXPECT_FALSE(ABHandler::isNewUser());
    if (filter == 0) {
      EXPECT_EQ(joined, "");
      EXPECT_FALSE(rig.HasEvent("JoinABTestPanel"));
      EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, 30);
    } else {
      ASSERT_TRUE(joined == "fast" || joined == "slow") << joined;
      const int expected = joined == "fast" ? 5 : 90;
      EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, expected);
      bool sent = false;
      for (const auto& e : rig.events)
        sent = sent || (e.name == "JoinABTestPanel" && e.params == nlohmann::json{{joined, true}});
      EXPECT_TRUE(sent);
    }

    // The next start, with the tests still running: the same membership, no second draw.
    rig.Start();
    ready = false;
    ZarvoFramework::OnRemoteConfigFetched.Add([&] { ready = true; });
    ZarvoFramework::StartGDPR();
    ASSERT_TRUE(rig.StepUntil([&] { return ready; }, 5));
    EXPECT_EQ(ZarvoFramework::GetCurrentABTestKey(), joined);
    EXPECT_FALSE(rig.HasEvent("JoinABTestPanel"));
    if (filter == 100) {
      EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, joined == "fast" ? 5 : 90);
    }

    // The test is taken off the server: the member is out for good.
    config.document = Document(30, "{}", filter);
    rig.Start();
    ready = false;
    ZarvoFramework::OnRemoteConfigFetched.Add([&] { ready = true; });
    ZarvoFramework::StartGDPR();
    ASSERT_TRUE(rig.StepUntil([&] { return ready; }, 5));
    EXPECT_EQ(ZarvoFramework::GetCurrentABTestKey(), "");
    // Back to the default of 30: the values of the test go together with the membership.
    EXPECT_EQ(ZarvoFramework::RemoteConfig().InterstitialFrequency, 30);
  }
}

TEST(RemoteConfigTest, NewPlayersOnTheirOwnDevicesSplitByTheFilterAndBetweenTheTests) {
  const std::string doc = Document(30, R"({"a":{"x":1},"b":{"x":2}})", 50);
  ZarvoGames::Config::ABHandler::Document base = ZarvoGames::Config::ABHandler::Document::parse(doc);
  int joined = 0, a = 0;
  for (int player = 0; player < 200; ++player) {
    engine::World w;  // a fresh install: the game's generator starts from its usual seed
    // A copy for each player, because UpdateWithABTest works on the document it is given.
    auto config = base;
    ABHandler::UpdateWithABTest(config, true);
    EXPECT_FALSE(ABHandler::isNewUser());
    const std::string key = ABHandler::ABTestKey();
    if (!key.empty()) ++joined;
    if (key == "a") ++a;
  }
  // Half of 200 is 100, and 30 either way is over four standard deviations (about 7), so a fair
  // draw hardly ever fails. A draw from the generator that restarts with its usual seed would send
  // all the players the same way and give 0 or 200.
  EXPECT_GT(joined, 70);
  EXPECT_LT(joined, 130);
  EXPECT_GT(a, joined / 4);
  EXPECT_LT(a, joined * 3 / 4);
}

}  // namespace

namespace {

TEST(FrameworkChainTest, TheTwoTemplatesAreMadeOnceEachWhenTheirStepIsReached) {
  SaveDir dir;
  FrameworkRig rig(dir.Save());
  rig.region = "DE";
  ZarvoFramework* framework = rig.Start();
  std::vector<std::string> order;
  engine::GameObject* tools = nullptr;
  engine::GameObject* ready = nullptr;
  framework->toolsToGenerateAfterGDPR = [&] {
    order.push_back("tools");
    return tools = rig.world().CreateGameObject("Tools");
  };
  framework->objectToInitOnReady = [&] {
    order.push_back("ready");
    return ready = rig.world().CreateGameObject("Ready");
  };
  ZarvoFramework::OnConsentSettled.Add([&] { order.push_back("consent"); });
  ZarvoFramework::OnRemoteConfigFetched.Add([&] { order.push_back("config"); });
  ZarvoFramework::StartGDPR();
  rig.Step(10);
  EXPECT_TRUE(order.empty());
  rig.prompt->accepted();
  ZarvoFramework::StartGDPR();  // a second call starts nothing
  rig.Step(10);
  // The tools exist before the consent handlers run and the ready object before the configuration
  // handlers, so a handler can count on its template. Single entries also show that the second
  // StartGDPR repeated nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"tools", "consent", "ready", "config"}));
  ASSERT_TRUE(tools && ready);
  // The tools hang below the framework's own object, while the ready object stays at the root of
  // the scene.
  EXPECT_EQ(tools->transform()->GetParent(), framework->transform());
  EXPECT_EQ(ready->transform()->GetParent(), nullptr);
}

}  // namespace
