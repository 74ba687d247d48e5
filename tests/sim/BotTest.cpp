// The balance bot: what each purchase policy picks from a set of offers, and a fresh player
// played by the bot on the real game scene, which must buy, crush, level up and hire the
// first operator within its first minute and a half as the timeline of a run shows it.
#include <gtest/gtest.h>

#include <vector>

#include "../scenes/GameSceneFixture.h"
#include "model/economy/UserDataManager.h"
#include "sim/Bot.h"

namespace {

using pressmora::sim::Bot;
using pressmora::sim::BotPolicy;
using pressmora::sim::BuyPolicy;

TEST(BotTest, EachPolicyPicksItsOffer) {
  std::vector<Bot::Choice> offers(4);
  const double prices[] = {10, 50, 200, 5}, gains[] = {1, 10, 100, 0};
  for (int i = 0; i < 4; ++i) {
    offers[i].kind = Bot::Choice::Kind::Product;
    offers[i].floor = i;  // tells them apart
    offers[i].price = prices[i];
    offers[i].gain = gains[i];
  }
  struct Case {
    BuyPolicy policy;
    double money;
    int expected;  // the offer's index; -1: none
  } cases[] = {
      {BuyPolicy::Cheapest, 60, 3},  // the cheapest, gain or not
      {BuyPolicy::Best, 60, 1},      // best gain per price among the affordable (0.2 against 0.1)
      {BuyPolicy::Save, 60, 2},      // best gain per price of all (0.5): it saves for it
      {BuyPolicy::Cheapest, 4, -1},
      {BuyPolicy::Best, 4, -1},
      {BuyPolicy::Save, 4, 2},
      {BuyPolicy::Best, 1000, 2},
  };
  for (const Case& c : cases) {
    BotPolicy policy;
    policy.buy = c.policy;
    const Bot::Choice* pick = Bot::Pick(policy, offers, c.money);
    SCOPED_TRACE(testing::Message() << pressmora::sim::PolicyName(c.policy) << " with " << c.money);
    if (c.expected < 0) {
      EXPECT_EQ(pick, nullptr);
    } else {
      ASSERT_NE(pick, nullptr);
      EXPECT_EQ(pick->floor, c.expected);
    }
  }
}

TEST(BotTest, PlaysAFreshPlayerThroughTheFirstLevelsOnTheRealScene) {
  scene_test::GameSceneWorld g([](engine::KeyValueStore&) {});
  Bot bot(BotPolicy{}, 7);
  engine::KeyValueStore& store = g.w.Service<engine::KeyValueStore>();
  for (int64_t frame = 0; frame < 90 * 60; ++frame) {
    bot.Step(g.w, frame, static_cast<double>(frame) / 60);
    g.Run(1);
  }
  EXPECT_GE(store.GetInt("EggKey", -1), 5) << "the egg is bought and upgraded through its row";
  EXPECT_GE(ZarvoGames::UserDataManager::Instance()->GetCurrentLevel(), 2) << "level-ups are collected";
  EXPECT_GE(store.GetInt("PressSpeedUpgradeFactory1Key", 0), 1) << "the first operator is hired";
  EXPECT_EQ(ZarvoGames::UserDataManager::Instance()->GetUnlockedFactories(), 0);
}

TEST(BotTest, WithoutCollectingTheLevelStaysAndNothingIsHiredOrBoughtBeyondItsPolicy) {
  scene_test::GameSceneWorld g([](engine::KeyValueStore&) {});
  BotPolicy policy;
  policy.collectLevelUps = false;
  policy.hireOperators = false;
  Bot bot(policy, 7);
  for (int64_t frame = 0; frame < 60 * 60; ++frame) {
    bot.Step(g.w, frame, static_cast<double>(frame) / 60);
    g.Run(1);
  }
  engine::KeyValueStore& store = g.w.Service<engine::KeyValueStore>();
  EXPECT_GE(store.GetInt("EggKey", -1), 0);
  EXPECT_EQ(ZarvoGames::UserDataManager::Instance()->GetCurrentLevel(), 0);
  EXPECT_EQ(store.GetInt("PressSpeedUpgradeFactory1Key", 0), 0);
}

}  // namespace
