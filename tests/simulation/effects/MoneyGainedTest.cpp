#include <gtest/gtest.h>

#include "common/ObjectPooler.h"
#include "model/economy/MoneyManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "simulation/effects/MoneyGained.h"

namespace {

using namespace engine;
using ZarvoGames::MoneyGained;
using ZarvoGames::ObjectPooler;
using ZarvoGames::ObjectPoolItem;
using ZarvoGames::Economy::MoneyManager;

// A money manager and a pool of one money text; the game is paused (time scale 0), which
// the texts must not notice.
class MoneyGainedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MoneyManager::ResetForTests();
    ObjectPooler::ResetForTests();
    w.HoldActivation();
    money = w.CreateGameObject("Money")->AddComponent<MoneyManager>();
    MoneyGained::ShowPayments(*money);
    pool = w.CreateGameObject("Pool")->AddComponent<ObjectPooler>();
    pool->ItemsToPool = {ObjectPoolItem::Of<MoneyGained>(MoneyGained::MakeTemplate(), 1)};
    w.ReleaseActivation();
    w.Frame(1 / 60.0f);
    Time::SetTimeScale(0);
  }
  void TearDown() override {
    MoneyManager::ResetForTests();
    ObjectPooler::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Frame(1 / 60.0f);
  }
  MoneyGained* Show(double amount) {
    MoneyManager::AddMoney(amount, 0);
    return money->GainedMoneys.empty() ? nullptr : static_cast<MoneyGained*>(money->GainedMoneys.back().Get());
  }

  World w;
  MoneyManager* money = nullptr;
  ObjectPooler* pool = nullptr;
};

TEST_F(MoneyGainedTest, RisesFadesAndReturnsAt065SecondsEvenWhileTheGameIsPaused) {
  MoneyGained* text = Show(1500);
  ASSERT_NE(text, nullptr);
  TextMesh* label = text->moneyAmountText.Get();
  EXPECT_EQ(label->GetText(), "+1.50k$");
  EXPECT_EQ(label->GetColor(), Color::White());
  const Vec3 start = text->transform()->GetPosition();

  Frames(3);  // 0.05 s: the rise has not begun
  EXPECT_FLOAT_EQ(text->transform()->GetPosition().y, start.y);
  Frames(3);
  EXPECT_GT(text->transform()->GetPosition().y, start.y + 0.1f);

  Frames(9);  // 0.25 s: gold
  const Color gold = text->targetColor;
  EXPECT_NEAR(label->GetColor().r, gold.r, 1e-4f);
  EXPECT_NEAR(label->GetColor().b, gold.b, 1e-4f);

  Frames(15);  // 0.5 s: the fade starts now
  EXPECT_FLOAT_EQ(label->GetColor().a, 1);
  Frames(6);  // 0.6 s
  EXPECT_NEAR(label->GetColor().a, 1 - 0.1f / 0.15f, 0.01f);

  Frames(2);  // 0.633 s
  EXPECT_TRUE(text->IsHandedOut());
  ASSERT_EQ(money->GainedMoneys.size(), 1u);
  Frames(1);  // 0.65 s
  EXPECT_FALSE(text->IsHandedOut());
  EXPECT_TRUE(money->GainedMoneys.empty());
  // Returned before the rise ended, which does not go on in the pool.
  const float y = text->transform()->GetPosition().y;
  EXPECT_GT(y, start.y + 1.4f);
  EXPECT_LT(y, start.y + 1.5f - 1e-3f);
  Frames(10);
  EXPECT_EQ(text->transform()->GetPosition().y, y);

  // Lent again it starts white and whole, from its new place.
  MoneyGained* again = Show(7);
  ASSERT_EQ(again, text);
  EXPECT_EQ(label->GetText(), "+7$");
  EXPECT_EQ(label->GetColor(), Color::White());
  EXPECT_FLOAT_EQ(text->transform()->GetPosition().y, money->offsetY);
}

}  // namespace
