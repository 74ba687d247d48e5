// Offline earnings on the game scene as the game builds it: the pass at start and on every
// return, the popup the scene opens, its collect and its video triple, and the clocks that
// measure an absence. Both clocks are fake: an absence moves them together, a clock change
// moves the wall clock alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "common/ClockStamp.h"
#include "engine/core/World.h"
#include "engine/services/Backends.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/BootClock.h"
#include "engine/system/FileTime.h"
#include "engine/system/WallClock.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "model/bonus/OfflineEarningsHandler.h"
#include "model/bonus/OfflineTimer.h"
#include "model/economy/MarketManager.h"
#include "model/economy/UserDataManager.h"
#include "support/FakeRewardedVideos.h"
#include "views/PopupManager.h"
#include "views/bonus/OfflineEarningsProgressBarHandler.h"
#include "views/bonus/PopupOfflineEarnings.h"
#include "views/PopupSettings.h"

using namespace engine;
using namespace ZarvoGames;
using ZarvoGames::Bonus::OfflineEarningsHandler;
using ZarvoGames::Bonus::PopupOfflineEarnings;
using ZarvoGames::Popup::PopupManager;

namespace {

const int64_t kStart = FileTime::FromUtc(2026, 3, 2, 9, 30);

struct Tracked {
  std::string channel, name;
  nlohmann::json params;
};
class RecordingSink : public AnalyticsSink {
 public:
  explicit RecordingSink(std::vector<Tracked>& out) : out_(out) {}
  void Track(std::string_view channel, std::string_view name, const nlohmann::json& params,
             std::optional<double>) override {
    out_.push_back({std::string(channel), std::string(name), params});
  }

 private:
  std::vector<Tracked>& out_;
};

class RecordingDevice : public Haptic::HapticDevice {
 public:
  explicit RecordingDevice(std::vector<Haptic::HapticPattern>& played) : played_(played) {}
  bool IsSupported() override { return true; }
  void Play(const Haptic::HapticPattern& p) override { played_.push_back(p); }

 private:
  std::vector<Haptic::HapticPattern>& played_;
};

// How many medium and heavy impacts were played since the last call (crushes tick lighter).
std::pair<int, int> Impacts(std::vector<Haptic::HapticPattern>& played) {
  auto count = [&](Haptic::HapticTypes type) {
    const Haptic::HapticPattern want = Haptic::HapticPattern::Of(type);
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const Haptic::HapticPattern& p) {
      return p.amplitude == want.amplitude && p.milliseconds == want.milliseconds;
    }));
  };
  const std::pair<int, int> n{count(Haptic::HapticTypes::MediumImpact), count(Haptic::HapticTypes::HeavyImpact)};
  played.clear();
  return n;
}

// Made before the scene, so that what it records is there for the scene's first frame.
struct Recorded {
  std::vector<Tracked> tracked;
  std::vector<Haptic::HapticPattern> haptics;
};

// The egg at level 6 and the burger at 3, machine size 2, the operator hired (speed 1), line
// speed 3, production 2; the game was last left at kStart on boot "boot-a" (or long ago when
// leftAgo is given, for a cold start).
struct Offline : Recorded, scene_test::GameSceneWorld {
  explicit Offline(double leftAgo = 0)
      : GameSceneWorld(
            Start{.region = {}, .beforeScene = [this](World& w) { w.Service<Backends>().SetAnalytics(std::make_unique<RecordingSink>(tracked)); }},
            [this, leftAgo](KeyValueStore& store) {
              World& w = World::Current();
              w.Service<Haptic::ZarvoHapticManager>().SetDevice(std::make_unique<RecordingDevice>(haptics));
              w.Service<WallClock>().SetFakeFileTime(kStart);
              w.Service<BootClock>().SetFake("boot-a", 5000 * FileTime::kTicksPerSecond);
              for (auto [key, level] : {std::pair{"EggKey", 6}, {"BurgerKey", 3}, {"MachineSizeFactory1Key", 2},
                                        {"PressSpeedUpgradeFactory1Key", 1}, {"LineSpeedFactory1Key", 3},
                                        {"ProductionFactory1Key", 2}, {"Pressmora.TutorialStep", 0}})
                store.SetInt(key, level);
              store.SetString("CurrencyKey", "100");
              ClockStamp::Now().Plus(-leftAgo).Save(store, Bonus::OfflineTimer::TimestampKey);
            }) {
    // What the offline earnings pay, apart from the operator's crushes: the popup's flying
    // money and the instant payments.
    UserDataManager* user = UserDataManager::Instance();
    user->OnCurrencyUpdateZarvoFlow.Add([this](double delta, Transform*, uint32_t) { paid += delta; });
    user->OnVisibleCurrencyUpdate.Add([this](double delta, bool instant) { if (instant) paid += delta; });
    Run(2);
  }
  // The rate worked out from the save: the average power of floor 0's owned products times
  // the single-precision size and speed factors.
  double Rate() {
    auto* market = Economy::MarketManager::Instance();
    double sum = 0;
    int owned = 0;
    for (auto& item : market->FinalProductList()[0].ProductsForFactory)
      if (item.GetCurrentLevel() != -1) sum += item.GetCurrentPower(), ++owned;
    EXPECT_EQ(owned, 2);
    return sum / owned * static_cast<double>(1.0f + 0.05f * 2) * static_cast<double>(1.0f + 0.2f * 1);
  }
  void Away(double seconds, double clockChange = 0) {
    w.SendApplicationPause(true);
    w.Service<WallClock>().AddOffset(seconds + clockChange);
    w.Service<BootClock>().AddOffset(seconds);
    w.SendApplicationPause(false);
    Run(1);
  }
  OfflineEarningsHandler& Handler() { return *OfflineEarningsHandler::Instance(); }
  double Unpaid() { return Handler().UnpaidSeconds(); }
  PopupOfflineEarnings* Popup() {
    PopupOfflineEarnings* found = nullptr;
    int open = 0;
    for (const auto& p : PopupManager::Instance()->ActivePopups())
      if (auto* o = dynamic_cast<PopupOfflineEarnings*>(p.Get())) found = o, ++open;
    EXPECT_LE(open, 1) << "one offline popup at most";
    return found;
  }
  // Lets the count-up finish.
  void Settle() { Run(90); }

  double paid = 0;
};

TEST(OfflineEarningsScene, ShortAbsencesAddUpAndALongerOneIsOfferedThenCollected) {
  Offline g;
  g.Away(180);
  EXPECT_EQ(g.Popup(), nullptr);
  EXPECT_DOUBLE_EQ(g.Unpaid(), 180);
  EXPECT_EQ(g.paid, 0);

  g.Away(180);
  PopupOfflineEarnings* popup = g.Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_DOUBLE_EQ(popup->AmountEarned(), 360 * g.Rate());
  g.Settle();
  EXPECT_EQ(g.paid, 0) << "the popup pays, not the pass";
  Impacts(g.haptics);
  g.Press("OfflineCollectButton");
  g.Run(2);
  EXPECT_EQ(g.Popup(), nullptr);
  EXPECT_DOUBLE_EQ(g.paid, 360 * g.Rate());
  EXPECT_EQ(Impacts(g.haptics), std::pair(1, 0));
  EXPECT_DOUBLE_EQ(g.Unpaid(), 0);
}

TEST(OfflineEarningsScene, AnHourAwayIsOfferedAtTheRateOfTheSaveAndTheVideoTriplesIt) {
  test_support::FakeRewardedVideos videos;
  videos.available = true;
  Offline g;
  const double rate = g.Rate();
  EXPECT_DOUBLE_EQ(g.Handler().ZarvosPerSecond(), rate);
  g.Away(3600);
  PopupOfflineEarnings* popup = g.Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_DOUBLE_EQ(popup->AmountEarned(), 3600 * rate);
  EXPECT_DOUBLE_EQ(popup->StandardEarningAmount(), 3600 * rate);
  EXPECT_FALSE(g.w.Find("ManagerGroup")) << "both caps are above an hour: no manager part";
  ASSERT_FALSE(g.tracked.empty());
  EXPECT_EQ(g.tracked.back().name, PopupOfflineEarnings::LoadTimeEvent);
  EXPECT_EQ(g.tracked.back().params.value(PopupOfflineEarnings::LoadTimeParameter, ""), "0-0.5");

  auto* triple = g.w.Find("OfflineTripleButton")->GetComponent<Button>();
  EXPECT_FALSE(triple->IsInteractable()) << "not while counting up";
  g.Settle();
  EXPECT_TRUE(triple->IsInteractable());
  g.Press("OfflineTripleButton");
  g.Run(2);
  ASSERT_EQ(videos.placements, std::vector<std::string>{"rewarded_offline"});
  Impacts(g.haptics);
  ASSERT_TRUE(videos.Finish(true));
  g.Run(1);
  EXPECT_EQ(g.Popup(), nullptr);
  EXPECT_DOUBLE_EQ(g.paid, 3 * 3600 * rate);
  EXPECT_EQ(Impacts(g.haptics), std::pair(0, 1));
  EXPECT_DOUBLE_EQ(g.Unpaid(), 0);
}

TEST(OfflineEarningsScene, ASkippedVideoOrAClosedPopupPaysNothingAndKeepsTheSeconds) {
  test_support::FakeRewardedVideos videos;
  Offline g;
  g.Away(3600);
  ASSERT_NE(g.Popup(), nullptr);
  g.Settle();
  // The video loads 6.2 s after the popup opened.
  g.Run(312);
  videos.SetAvailable(true);
  EXPECT_EQ(g.tracked.back().params.value(PopupOfflineEarnings::LoadTimeParameter, ""), "6-7");
  g.Press("OfflineTripleButton");
  g.Run(2);
  ASSERT_TRUE(videos.Finish(false));
  g.Run(1);
  ASSERT_NE(g.Popup(), nullptr) << "a skipped video leaves the popup open";
  g.Popup()->OnBackgroundTap();
  g.Run(1);
  EXPECT_EQ(g.Popup(), nullptr);
  EXPECT_EQ(g.paid, 0);
  EXPECT_DOUBLE_EQ(g.Unpaid(), 3600);
  // The next return offers them again, grown by that absence.
  g.Away(600);
  ASSERT_NE(g.Popup(), nullptr);
  EXPECT_DOUBLE_EQ(g.Popup()->AmountEarned(), 4200 * g.Rate());
}

TEST(OfflineEarningsScene, TwentyHoursAwayPayTheManagersCapAndFillTheBarTwice) {
  Offline g;
  g.Away(72000);
  PopupOfflineEarnings* popup = g.Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_DOUBLE_EQ(popup->AmountEarned(), 36000 * g.Rate());
  EXPECT_DOUBLE_EQ(popup->StandardEarningAmount(), 7200 * g.Rate());
  EXPECT_FLOAT_EQ(popup->BarFillAmount(), 2.0f);
  auto* bar = g.w.Find("ManagerGroup/ManagerOn/Bar")->GetComponent<Bonus::OfflineEarningsProgressBarHandler>();
  EXPECT_FLOAT_EQ(bar->BonusFillAmount(), 2.0f);
  EXPECT_FLOAT_EQ(bar->EarningsFillAmount(), 0.2f);
  // The bubble of the manager's amount stands at the bar's end.
  EXPECT_FLOAT_EQ(g.w.Find("WithManagerBubble")->transform()->GetLocalPosition().x, bar->GetPositionOnProgressBar(1));
}

TEST(OfflineEarningsScene, AReturnWithTheOfflinePopupOpenUpdatesItAndAnyOtherPopupPaysAtOnce) {
  Offline g;
  g.Away(3600);
  PopupOfflineEarnings* popup = g.Popup();
  ASSERT_NE(popup, nullptr);
  g.Away(18000 - 3600);
  EXPECT_EQ(g.Popup(), popup) << "the same popup, no second one";
  EXPECT_DOUBLE_EQ(popup->AmountEarned(), 18000 * g.Rate());
  EXPECT_TRUE(g.w.Find("ManagerGroup")) << "five hours: the manager's part shows";
  popup->OnBackgroundTap();
  g.Run(1);

  PopupManager::Instance()->Show<PopupSettings>();
  g.Run(1);
  g.Away(600);
  EXPECT_EQ(g.Popup(), nullptr);
  EXPECT_DOUBLE_EQ(g.paid, 18600 * g.Rate());
  EXPECT_DOUBLE_EQ(g.Unpaid(), 0);
}

TEST(OfflineEarningsScene, AColdStartAfterAnHourPaysItOnce) {
  Offline g(3600);
  PopupOfflineEarnings* popup = g.Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_DOUBLE_EQ(popup->AmountEarned(), 3600 * g.Rate());
  // The platform's notice of coming forward at start-up adds nothing to it.
  g.w.SendApplicationPause(false);
  g.Run(1);
  EXPECT_DOUBLE_EQ(g.Unpaid(), 3600);
  g.Settle();
  g.Press("OfflineCollectButton");
  g.Run(2);
  EXPECT_DOUBLE_EQ(g.paid, 3600 * g.Rate());
}

TEST(OfflineEarningsScene, OnlyRealTimeAwayCountsWithinOneBoot) {
  Offline g;
  // Ten hours of clock moved forward while away one hour: one hour.
  g.Away(3600, 36000);
  ASSERT_NE(g.Popup(), nullptr);
  EXPECT_DOUBLE_EQ(g.Popup()->AmountEarned(), 3600 * g.Rate());
  g.Popup()->OnBackgroundTap();
  g.Run(1);
  // The clock set back two days while away an hour: nothing more, nothing less.
  g.Away(3600, -3600 - 2 * 86400);
  EXPECT_DOUBLE_EQ(g.Unpaid(), 3600);
  ASSERT_NE(g.Popup(), nullptr) << "the unpaid hour is offered again";
  EXPECT_DOUBLE_EQ(g.Popup()->AmountEarned(), 3600 * g.Rate());
  EXPECT_EQ(g.paid, 0);
}

}  // namespace
