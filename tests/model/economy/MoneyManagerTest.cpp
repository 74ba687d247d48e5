#include <gtest/gtest.h>

#include <vector>

#include "model/bonus/DoubleEarningsManager.h"
#include "common/ObjectPooler.h"
#include "model/economy/MoneyManager.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "simulation/effects/MoneyGained.h"

using ZarvoGames::MoneyGained;
using ZarvoGames::ObjectPooler;
using ZarvoGames::ObjectPoolItem;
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
    ObjectPooler::ResetForTests();
  }
  void SetUp() override {
    Reset();
    w.HoldActivation();
    user = w.CreateGameObject("UserData")->AddComponent<UserDataManager>();
    doubling = w.CreateGameObject("DoubleEarnings")->AddComponent<DoubleEarningsManager>();
    money = w.CreateGameObject("Money")->AddComponent<MoneyManager>();
    MoneyGained::ShowPayments(*money);
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    pool->ItemsToPool = {ObjectPoolItem::Of<MoneyGained>(MoneyGained::MakeTemplate(), 2)};
    w.ReleaseActivation();
  }
  void TearDown() override { Reset(); }

  void FreshManager() {
    w.DestroyImmediate(money->gameObject());
    MoneyManager::ResetForTests();
    money = w.CreateGameObject("Money")->AddComponent<MoneyManager>();
    MoneyGained::ShowPayments(*money);
  }
  engine::GameObject* TextAt(float x, float y) {
    engine::GameObject* text = w.Instantiate(MoneyGained::MakeTemplate());
    text->transform()->SetPosition({x, y, 0});
    money->GainedMoneys.push_back(text->GetComponent<MoneyGained>());
    return text;
  }
  int TextsOut() const {
    int n = 0;
    for (const auto& p : pool->PooledObjects) n += p->IsHandedOut() ? 1 : 0;
    return n;
  }

  engine::World w;
  UserDataManager* user = nullptr;
  DoubleEarningsManager* doubling = nullptr;
  MoneyManager* money = nullptr;
  ObjectPooler* pool = nullptr;
};

TEST_F(MoneyManagerTest, PaysAndShowsThePowerTimesTheMultiplier) {
  for (int multiplier : {1, 2}) {
    const double before = user->GetCurrency();
    doubling->MultiplierValue = multiplier;
    MoneyManager::AddMoney(50, 0.5f);
    EXPECT_EQ(user->GetCurrency() - before, 50.0 * multiplier) << multiplier;
    ASSERT_FALSE(money->GainedMoneys.empty());
    MoneyGained* text = static_cast<MoneyGained*>(money->GainedMoneys.back().Get());
    EXPECT_EQ(text->moneyToAdd, 50.0 * multiplier) << multiplier;
    EXPECT_EQ(text->moneyAmountText->GetText(), multiplier == 1 ? "+50$" : "+100$");
    EXPECT_FLOAT_EQ(text->transform()->GetPosition().y, 0.5f + money->offsetY);
  }
  EXPECT_EQ(money->GainedMoneys.size(), 2u);

  // A dry pool still pays, and still draws its position: the side flips as usual.
  const bool firstOnRight = money->FindTextPosition(0).x > 0;
  MoneyManager::AddMoney(10, 0);
  EXPECT_EQ(user->GetCurrency(), 150 + 2 * 10);
  EXPECT_EQ(money->GainedMoneys.size(), 2u);
  EXPECT_EQ(money->FindTextPosition(0).x > 0, firstOnRight);

  // Without a manager in the scene the crush still pays, and nothing is shown.
  w.DestroyImmediate(money->gameObject());
  MoneyManager::ResetForTests();
  ObjectPooler::CallAllPooledObjects(true);
  MoneyManager::AddMoney(10, 0);
  EXPECT_EQ(user->GetCurrency(), 150 + 2 * 20);
  EXPECT_EQ(TextsOut(), 0);
}

// The multiplier is the double-earnings manager's own: once it is gone, payments are single.
TEST_F(MoneyManagerTest, PaymentsAreSingleOnceTheDoubleEarningsManagerIsGone) {
  doubling->MultiplierValue = 2;
  w.DestroyImmediate(doubling->gameObject());
  const double before = user->GetCurrency();
  MoneyManager::AddMoney(50, 0);
  EXPECT_EQ(user->GetCurrency() - before, 50);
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
