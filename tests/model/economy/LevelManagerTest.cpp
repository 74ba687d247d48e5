/*
 * Tests the player's level-up: the experience a level requires, the reward it offers, and what
 * happens when that reward is collected. The fixture builds a small world with user data, events
 * and the level manager, and records what they send out. Tests set level or experience on the user
 * data, call the level manager, then read the user data and the recorded values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/economy/LevelManager.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "framework/ZarvoFramework.h"
#include "model/EventDelegateManager.h"
#include "model/tutorial/TutorialManager.h"
#include "model/SettingsManager.h"

using ZarvoGames::CurrencySetType;
using ZarvoGames::EventDelegateManager;
using ZarvoGames::SettingsManager;
using ZarvoGames::UserDataManager;
using ZarvoGames::Economy::LevelManager;
using ZarvoGames::Framework::ZarvoFramework;
using ZarvoGames::Tutorial::TutorialManager;
using ZarvoGames::Tutorial::TutorialStep;

namespace {

class LevelManagerTest : public ::testing::Test {
 protected:
  // The managers keep static state that outlives a test, so this runs before and after each one.
  static void Reset() {
    UserDataManager::ResetForTests();
    EventDelegateManager::ResetForTests();
    LevelManager::ResetForTests();
    SettingsManager::ResetForTests();  // none in the scene: the default curve
    TutorialManager::ResetForTests();
    ZarvoFramework::ResetForTests();
  }
  void SetUp() override {
    Reset();
    // An unfinished tutorial holds back the rating check, so the default here is a finished one.
    // It must follow Reset, which clears the tutorial state.
    TutorialManager::SetCurrentTutorialStep(TutorialStep::Finished);
    w.HoldActivation();
    user = w.CreateGameObject("UserData")->AddComponent<UserDataManager>();
    w.CreateGameObject("Events")->AddComponent<EventDelegateManager>();
    levels = w.CreateGameObject("Levels")->AddComponent<LevelManager>();
    w.ReleaseActivation();
    w.Frame(1 / 60.f);  // Start: the listeners
    EventDelegateManager::Instance()->OnProgressChange.Add([this](float p) { progress.push_back(p); });
    // Payments add up, while the piece count keeps just the latest call.
    user->OnCurrencyUpdateZarvoFlow.Add([this](double d, engine::Transform*, uint32_t n) {
      paid += d;
      pieces = n;
    });
    levels->OnRatingCheckRequested.Add([this] { ++ratingChecks; });
  }
  void TearDown() override { Reset(); }

  engine::World w;
  UserDataManager* user = nullptr;
  LevelManager* levels = nullptr;
  std::vector<float> progress;
  double paid = 0;
  uint32_t pieces = 0;
  int ratingChecks = 0;
};

TEST_F(LevelManagerTest, CurveAndRewardOfTheFirstLevels) {
  struct Case {
    int level;
    double required, share;
  };
  // The requirement is 100 x 1.2^level, so level 2 needs 144. The reward's share of it drops
  // evenly from 0.8 at level 0 to 0.25 at level 6: 0.55 / 6, or about 0.0917 a level.
  const Case cases[] = {
      {0, 100, 0.8}, {1, 120, 0.708333}, {2, 144, 0.616667}, {3, 172.8, 0.525},
      {4, 207.36, 0.433333}, {6, 298.5984, 0.25}, {9, 515.978, 0.25},  // the share stays at a quarter
  };
  for (const Case& c : cases) {
    user->SetCurrentLevel(c.level);
    EXPECT_NEAR(levels->RequiredExp(), c.required, 1e-3 * c.required) << c.level;
    EXPECT_NEAR(levels->GetLevelUpReward() / levels->RequiredExp(), c.share, 1e-6) << c.level;
  }
  // The single-precision share and multiplier show in the exact values.
  user->SetCurrentLevel(0);
  EXPECT_EQ(levels->RequiredExp(), 100);
  // As a double, 0.8f is about 0.800000012, so comparing with a plain 80 would fail.
  EXPECT_EQ(levels->GetLevelUpReward(), 100 * static_cast<double>(0.8f));
  user->SetCurrentLevel(1);
  EXPECT_EQ(levels->RequiredExp(), 100 * static_cast<double>(1.2f));
  user->SetCurrentLevel(6);
  EXPECT_EQ(levels->GetLevelUpReward(), levels->RequiredExp() / 4);
}

TEST_F(LevelManagerTest, CollectingRaisesTheLevelAndDropsTheExcessExperience) {
  user->SetCurrentExp(99.9);
  EXPECT_FALSE(levels->CanLevelUp());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(levels->RewardPlayer(levels->GetLevelUpReward(), false));  // short of the requirement: refused
  EXPECT_NE(testing::internal::GetCapturedStderr().find("level-up refused"), std::string::npos);
  EXPECT_EQ(user->GetCurrentLevel(), 0);
  EXPECT_EQ(paid, 0);

  user->SetCurrentExp(250);
  // Two entries for two SetCurrentExp calls: the refused reward in between sent nothing. The
  // second value, 250 / 100, shows that progress is not capped at 1.
  ASSERT_EQ(progress.size(), 2u);  // every experience change reaches the bar
  EXPECT_FLOAT_EQ(progress[0], 0.999f);
  EXPECT_FLOAT_EQ(progress[1], 2.5f);
  // Read before collecting, because the level-up moves the offer on to that of level 1.
  const double offered = levels->GetLevelUpReward();
  EXPECT_EQ(offered, 100 * static_cast<double>(0.8f));

  EXPECT_TRUE(levels->RewardPlayer(offered, false));
  EXPECT_EQ(user->GetCurrentLevel(), 1);
  EXPECT_EQ(user->GetCurrentExp(), 0);  // the extra 150 is lost
  EXPECT_EQ(progress.back(), 0);
  EXPECT_EQ(paid, offered);
  EXPECT_EQ(user->GetCurrency(), offered);
  EXPECT_EQ(pieces, 15u);
  EXPECT_EQ(ratingChecks, 1);  // no interstitial was shown
}

TEST_F(LevelManagerTest, DoubleRewardPaysThirtyPiecesAndTheTutorialHoldsTheRatingCheck) {
  user->SetCurrentExp(100);
  TutorialManager::SetCurrentTutorialStep(TutorialStep::Welcome);
  EXPECT_TRUE(levels->RewardPlayer(levels->GetLevelUpReward() * 3, true));
  // Three times the single-precision offer of 80.0000011920929. The tripled amount is the caller's
  // doing, and it is paid out as passed in.
  EXPECT_EQ(paid, 240.0000035762787);
  EXPECT_EQ(pieces, 30u);
  EXPECT_EQ(user->GetCurrentLevel(), 1);
  EXPECT_EQ(ratingChecks, 0);
}

}  // namespace
