// The offline pass on a small factory whose rate is the worked example of the formula: one
// floor owning products of powers 10 and 30, machine size level 4, machine speed, line speed and
// production levels 3, 5 and 2: 20 x 1.2 x 1.4 per second. The clocks are fake; an absence
// moves both of them, a clock change the wall clock alone.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/LocalNotifications.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/BootClock.h"
#include "engine/system/FileTime.h"
#include "engine/system/WallClock.h"
#include "model/EventDelegateManager.h"
#include "model/SettingsManager.h"
#include "model/bonus/OfflineEarningsHandler.h"
#include "model/bonus/OfflineTimer.h"
#include "model/economy/MarketManager.h"
#include "model/economy/UserDataManager.h"
#include "model/tutorial/TutorialManager.h"
#include "common/ZarvoExtensionMethods.h"

using namespace ZarvoGames;
using namespace ZarvoGames::Bonus;
using engine::FileTime;

namespace {

// The single-precision factors of the formula, as the game computes them.
const double kRate = 20 * static_cast<double>(1.0f + 0.05f * 4) * static_cast<double>(1.0f + 0.2f * 2);

class OfflineEarningsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    wall().SetFakeFileTime(FileTime::FromUtc(2024, 6, 1, 12, 0));
    boot().SetFake("boot-a", 1000 * FileTime::kTicksPerSecond);
    engine::KeyValueStore& store = w.Service<engine::KeyValueStore>();
    store.SetInt(Tutorial::TutorialManager::tutorialStepKey, static_cast<int>(Tutorial::TutorialStep::Finished));
    for (const char* key : {"P10", "P30"}) store.SetInt(key, 0);
    const std::pair<MachineUpgradeTypes, int> levels[] = {{MachineUpgradeTypes::MachineSize, 4},
                                                          {MachineUpgradeTypes::MachineSpeed, 3},
                                                          {MachineUpgradeTypes::LineSpeed, 5},
                                                          {MachineUpgradeTypes::Production, 2}};

    w.CreateGameObject("Hub")->AddComponent<EventDelegateManager>();
    user = w.CreateGameObject("User")->AddComponent<UserDataManager>();
    market = w.CreateGameObject("Market")->AddComponent<Economy::MarketManager>();
    auto& floor = market->productSetup.ProductsForFactory.emplace_back();
    for (auto [key, power] : {std::pair{"P10", 10.0}, std::pair{"P30", 30.0}, std::pair{"Unowned", 500.0}}) {
      auto setup = std::make_shared<ProductSetup>();
      setup->SaveKey = key;
      setup->PowerBaseValue = power;
      floor.ProductsForFactory.emplace_back(setup);
    }
    auto& machines = market->machineSetup.MachineUpgradeList.emplace_back();
    for (auto [type, level] : levels) {
      auto setup = std::make_shared<MachineUpgradeSetup>();
      setup->Type = type;
      setup->SaveKey = "Machine" + std::to_string(static_cast<int>(type));
      setup->DefaultLevel = level;
      machines.Details.emplace_back(setup);
    }
    offline = w.CreateGameObject("Offline")->AddComponent<OfflineEarningsHandler>();
    offline->IsAutomatic = true;
    offline->isAnyPopupOpen = [this] { return otherPopupOpen; };
    offline->OnPopupWanted.Add([this](double s, double m, float f) { wanted.push_back({s, m, f}); });
    offline->OnPopupUpdate.Add([this](double s, double m, float f) { updates.push_back({s, m, f}); });
    w.Frame(1 / 60.f);
    OfflineTimer::SetTimestamp();  // the last leaving: now
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    EventDelegateManager::ResetForTests();
    UserDataManager::ResetForTests();
    Economy::MarketManager::ResetForTests();
    OfflineEarningsHandler::ResetForTests();
    SettingsManager::ResetForTests();
  }

  engine::WallClock& wall() { return w.Service<engine::WallClock>(); }
  engine::BootClock& boot() { return w.Service<engine::BootClock>(); }
  // Leaves, spends the time (an absence moves both clocks; extra wall time is a clock change)
  // and comes back.
  void Away(double seconds, double clockChange = 0) {
    w.SendApplicationPause(true);
    wall().AddOffset(seconds + clockChange);
    boot().AddOffset(seconds);
    w.SendApplicationPause(false);
  }
  double Money() const { return user->GetCurrency(); }

  engine::World w;
  UserDataManager* user = nullptr;
  Economy::MarketManager* market = nullptr;
  OfflineEarningsHandler* offline = nullptr;
  bool otherPopupOpen = false;
  std::vector<std::array<double, 3>> wanted, updates;
};

TEST_F(OfflineEarningsTest, TheRateFollowsTheFormula) {
  EXPECT_DOUBLE_EQ(offline->ZarvosPerSecond(), kRate);
  EXPECT_DOUBLE_EQ(offline->MaximumAmountWithManager(), 36000 * kRate);
  EXPECT_DOUBLE_EQ(offline->CalculateEarnings(10), 10 * kRate);
}

TEST_F(OfflineEarningsTest, AbsencesPayByTheirLengthAndTheCaps) {
  const struct {
    const char* what;
    double seconds, clockChange;
    double standard, manager, fill;  // what the popup is asked to offer
    bool capped, cappedWithManager;
  } cases[] = {
      {"an hour", 3600, 0, 3600 * kRate, 3600 * kRate, 0.1, false, false},
      {"five hours", 18000, 0, 7200 * kRate, 18000 * kRate, 0.5, true, false},
      {"twenty hours", 72000, 0, 7200 * kRate, 36000 * kRate, 2.0, true, true},
      {"an hour with the clock moved ten hours on", 3600, 36000, 3600 * kRate, 3600 * kRate, 0.1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    offline->ResetUnpaidSeconds();
    OfflineTimer::SetTimestamp();
    wanted.clear();
    Away(c.seconds, c.clockChange);
    ASSERT_EQ(wanted.size(), 1u);
    EXPECT_NEAR(wanted[0][0], c.standard, 1e-6);
    EXPECT_NEAR(wanted[0][1], c.manager, 1e-6);
    EXPECT_FLOAT_EQ(static_cast<float>(wanted[0][2]), static_cast<float>(c.fill));
    EXPECT_EQ(Money(), 0) << "the popup pays, not the pass";
    EXPECT_EQ(offline->IsOfflineEarningsCapped(), c.capped);
    EXPECT_EQ(offline->IsOfflineEarningsWithManagerCapped(), c.cappedWithManager);
  }
}

TEST_F(OfflineEarningsTest, ShortAbsencesAddUpUntilTheyAreWorthPaying) {
  Away(180);
  EXPECT_TRUE(wanted.empty());
  EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), 180);
  Away(180);
  ASSERT_EQ(wanted.size(), 1u);
  EXPECT_NEAR(wanted[0][1], 360 * kRate, 1e-6);
  // Closing the popup without collecting keeps the seconds for the next return.
  offline->previousPopup.Reset();
  Away(60);
  EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), 420);
  EXPECT_EQ(wanted.size(), 2u);
}

TEST_F(OfflineEarningsTest, UnpaidSecondsNoAbsenceCouldLeaveCountAsNone) {
  // Below zero they would eat the next absences; beyond a century they would pay a full cap.
  for (const char* stored : {"-50", "9223372036854775807", "1e300", "abc"}) {
    SCOPED_TRACE(stored);
    engine::KeyValueStore& store = w.Service<engine::KeyValueStore>();
    store.SetString(OfflineEarningsHandler::UnpaidSecondsKey, stored);
    wanted.clear();
    Away(180);
    EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), 180);
    EXPECT_FALSE(offline->IsOfflineEarningsCapped());
    EXPECT_FALSE(offline->IsOfflineEarningsWithManagerCapped());
    EXPECT_TRUE(wanted.empty());
  }
}

TEST_F(OfflineEarningsTest, AnotherPopupOrTheTutorialPaysAtOnce) {
  otherPopupOpen = true;
  Away(3600);
  EXPECT_TRUE(wanted.empty());
  EXPECT_NEAR(Money(), 3600 * kRate, 1e-6);
  EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), 0);

  otherPopupOpen = false;
  Tutorial::TutorialManager::SetCurrentTutorialStep(Tutorial::TutorialStep::CrushItem);
  Away(1800);
  EXPECT_TRUE(wanted.empty());
  EXPECT_NEAR(Money(), 5400 * kRate, 1e-6);
}

TEST_F(OfflineEarningsTest, ReturningWithTheOfflinePopupOpenUpdatesIt) {
  Away(3600);
  ASSERT_EQ(wanted.size(), 1u);
  offline->previousPopup = offline;  // the opener keeps what it opened; any live object stands in
  Away(3600);
  EXPECT_EQ(wanted.size(), 1u);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_NEAR(updates[0][1], 7200 * kRate, 1e-6);
  EXPECT_FLOAT_EQ(static_cast<float>(updates[0][2]), 0.2f);
}

TEST_F(OfflineEarningsTest, AClockSetBackPaysNothingAndLosesNothing) {
  Away(600);
  offline->previousPopup = offline;
  offline->OnPopupClose();  // closed without collecting: 600 s stay unpaid
  wanted.clear();
  Away(3600, -2 * 86400);
  ASSERT_EQ(wanted.size(), 1u);  // the 600 s offered again, nothing added
  EXPECT_NEAR(wanted[0][1], 600 * kRate, 1e-6);
  EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), 600);
  EXPECT_EQ(Money(), 0);
}

TEST_F(OfflineEarningsTest, AfterARebootOnlyTheWallClockIsKnown) {
  w.SendApplicationPause(true);
  wall().AddOffset(7200);
  boot().SetFake("boot-b", 30 * FileTime::kTicksPerSecond);  // the machine restarted meanwhile
  w.SendApplicationPause(false);
  ASSERT_EQ(wanted.size(), 1u);
  EXPECT_NEAR(wanted[0][1], 7200 * kRate, 1e-6);
}

TEST_F(OfflineEarningsTest, EachAbsenceCountsOnceAcrossStartsAndNotices) {
  // A cold start after an hour: the start's pass counts it ...
  wall().AddOffset(3600);
  boot().AddOffset(3600);
  offline->HandleOfflineEarnings();
  EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), 3600);
  // ... a return notice without a leaving adds nothing, and neither does a second start after a
  // crash a minute later (the pass stored what it counted up to).
  w.SendApplicationPause(false);
  wall().AddOffset(60);
  boot().AddOffset(60);
  offline->HandleOfflineEarnings();
  EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), 3660);
  // Playing time is not time away: the stored moment follows the game while it runs.
  for (int i = 0; i < 60 * 31; ++i) w.Frame(1 / 60.f);
  wall().AddOffset(600);
  boot().AddOffset(600);
  const double before = offline->UnpaidSeconds();
  OfflineTimer::SetTimestamp();
  EXPECT_DOUBLE_EQ(OfflineTimer::ElapsedSeconds(), 0);
  EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), before);
}

TEST_F(OfflineEarningsTest, NothingToEarnKeepsTheSecondsForLater) {
  w.Service<engine::KeyValueStore>().SetInt("P10", -1);
  w.Service<engine::KeyValueStore>().SetInt("P30", -1);
  for (auto& item : market->productSetup.ProductsForFactory[0].ProductsForFactory) item.SetCurrentLevel(-1);
  Away(3600);
  EXPECT_TRUE(wanted.empty());
  EXPECT_DOUBLE_EQ(offline->UnpaidSeconds(), 3600);
  EXPECT_EQ(Money(), 0);
}

TEST_F(OfflineEarningsTest, LeavingSchedulesThreeRemindersOfAFullAbsence) {
  SettingsManager* settings = w.CreateGameObject("Settings")->AddComponent<SettingsManager>();
  settings->notificationSettings.Contexts = {{"Your factory", "has crushed", "Come back!"}};
  const int64_t now = wall().NowFileTime();
  w.SendApplicationPause(true);
  w.SendApplicationPause(true);  // a second notice of the same leaving schedules nothing more
  const auto scheduled = w.Service<engine::LocalNotifications>().Scheduled();
  ASSERT_EQ(scheduled.size(), 3u);
  const std::string amount = ZarvoExtensionMethods::AbbrivateNum(36000 * kRate);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scheduled[i].description, "Your factory has crushed " + amount + ". Come back!");
    EXPECT_EQ(scheduled[i].fireTime, now + (86400 + i * 172800) * FileTime::kTicksPerSecond);
  }
  // The next leaving replaces them instead of piling three more on.
  w.SendApplicationPause(false);
  w.SendApplicationPause(true);
  EXPECT_EQ(w.Service<engine::LocalNotifications>().Scheduled().size(), 3u);
}

}  // namespace
