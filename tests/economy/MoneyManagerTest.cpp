#include <gtest/gtest.h>

#include <vector>

#include "bonus/DoubleEarningsManager.h"
#include "economy/MoneyManager.h"
#include "economy/UserDataManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using ZarvoGames::UserDataManager;
using ZarvoGames::Bonus::DoubleEarningsManager;
using ZarvoGames::Economy::MoneyManager;

namespace {

class MoneyManagerTest : public ::testing::Test {
 protected:
  static void Reset() {
    UserDataManager::ResetForTests();
    DoubleEarningsManager::ResetForTests();
    MoneyManager::ResetForTests();
  }
  void SetUp() override {
    Reset();
    w.HoldActivation();
    user = w.CreateGameObject("UserData")->AddComponent<UserDataManager>();
    doubling = w.CreateGameObject("DoubleEarnings")->AddComponent<DoubleEarningsManager>();
    money = w.CreateGameObject("Money")->AddComponent<MoneyManager>();
    w.ReleaseActivation();
    money->OnMoneyTextRequested.Add([this](double amount, engine::Vec3 at) {
      shown.push_back(amount);
      texts.push_back(at);
    });
  }
  void TearDown() override { Reset(); }

  void FreshManager() {
    w.DestroyImmediate(money->gameObject());
    MoneyManager::ResetForTests();
    money = w.CreateGameObject("Money")->AddComponent<MoneyManager>();
  }
  engine::GameObject* TextAt(float x, float y) {
    engine::GameObject* text = w.CreateGameObject("MoneyText");
    text->transform()->SetPosition({x, y, 0});
    money->GainedMoneys.push_back(text);
    return text;
  }

  engine::World w;
  UserDataManager* user = nullptr;
  DoubleEarningsManager* doubling = nullptr;
  MoneyManager* money = nullptr;
  std::vector<double> shown;
  std::vector<engine::Vec3> texts;
};

TEST_F(MoneyManagerTest, PaysAndShowsThePowerTimesTheMultiplier) {
  for (int multiplier : {1, 2}) {
    const double before = user->GetCurrency();
    doubling->MultiplierValue = multiplier;
    MoneyManager::AddMoney(50, 0);
    EXPECT_EQ(user->GetCurrency() - before, 50.0 * multiplier) << multiplier;
    EXPECT_EQ(shown.back(), 50.0 * multiplier) << multiplier;
  }
  // Without a manager in the scene the crush still pays, and nothing is shown.
  w.DestroyImmediate(money->gameObject());
  MoneyManager::ResetForTests();
  MoneyManager::AddMoney(10, 0);
  EXPECT_EQ(user->GetCurrency(), 150 + 2 * 10);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(MoneyManagerTest, APositionIsTakenOnlyWhenCloseOnBothAxes) {
  struct Case {
    engine::Vec3 text;
    bool free;
  };
  const Case cases[] = {
      {{0, 0}, false},      {{1.19f, 0.27f}, false}, {{-1.19f, -0.27f}, false},
      {{1.2f, 0}, true},    {{0, 0.28f}, true},      {{0.5f, -0.28f}, true},
  };
  for (const Case& c : cases) {
    const engine::Vec3 onScreen[] = {c.text};
    EXPECT_EQ(MoneyManager::IsPositionFree({0, 0, 0}, onScreen), c.free) << c.text.x << ", " << c.text.y;
  }
  EXPECT_TRUE(MoneyManager::IsPositionFree({0, 0, 0}, {}));
}

// The texts stand offsetY above their products; the blockers below sit where a text for a
// product at height 0 would go, covering the whole right or left range.
TEST_F(MoneyManagerTest, SearchAlternatesSidesAndUsesTheSixthPositionUntested) {
  const float y = 1.4f;
  struct Case {
    const char* name;
    std::vector<engine::Vec3> blockers;
    bool onRight;      // side of the position used
    bool nextOnRight;  // side of the next first draw: one flip per position drawn
  };
  const Case cases[] = {
      {"nothing on screen", {}, true, false},
      {"texts higher up", {{1.8f, y + 0.3f}, {-1.35f, y + 0.3f}}, true, false},
      {"right side taken", {{1.8f, y}}, false, true},
      {"both sides taken", {{1.8f, y}, {-1.35f, y}}, false, true},  // five tests fail, the sixth draw is used
  };
  for (const Case& c : cases) {
    FreshManager();
    for (const engine::Vec3& b : c.blockers) TextAt(b.x, b.y);

    const engine::Vec3 p = money->FindTextPosition(0);
    EXPECT_FLOAT_EQ(p.y, y) << c.name;
    if (c.onRight) {
      EXPECT_GE(p.x, 1.6f) << c.name;
      EXPECT_LE(p.x, 2.0f) << c.name;
    } else {
      EXPECT_GE(p.x, -1.55f) << c.name;
      EXPECT_LE(p.x, -1.15f) << c.name;
    }
    money->GainedMoneys.clear();
    EXPECT_EQ(money->FindTextPosition(0).x > 0, c.nextOnRight) << c.name;
  }

  // A text that is gone no longer blocks, and its entry is dropped.
  FreshManager();
  w.DestroyImmediate(TextAt(1.8f, y));
  EXPECT_GT(money->FindTextPosition(0).x, 0);
  EXPECT_TRUE(money->GainedMoneys.empty());
}

}  // namespace
