#include <gtest/gtest.h>

#include <vector>

#include "common/NumberFormat.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

using ZarvoGames::CurrencySetType;
using ZarvoGames::UserDataManager;

namespace {

class UserDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { UserDataManager::ResetForTests(); }

  engine::KeyValueStore& Store() { return w.Service<engine::KeyValueStore>(); }

  // One start of the game: a fresh manager on the same store.
  UserDataManager* Start(double defaultCurrency) {
    if (go) {
      w.DestroyImmediate(go);
      UserDataManager::ResetForTests();
    }
    w.HoldActivation();
    go = w.CreateGameObject("UserData");
    auto* m = go->AddComponent<UserDataManager>();
    m->DefaultCurrency = defaultCurrency;
    w.ReleaseActivation();
    return m;
  }

  engine::World w;
  engine::GameObject* go = nullptr;
};

TEST_F(UserDataManagerTest, FirstAndSecondRun) {
  UserDataManager* m = Start(0);
  EXPECT_TRUE(m->IsNewUser());
  EXPECT_EQ(m->GetCurrency(), 0);
  EXPECT_EQ(Store().GetInt("IsNewUser"), 1);
  m->AddCurrency(1.5e21);
  EXPECT_EQ(Store().GetString("CurrencyKey"), "1.5E+21");

  m = Start(0);
  EXPECT_FALSE(m->IsNewUser());
  EXPECT_EQ(m->GetCurrency(), 1.5e21);
}

TEST_F(UserDataManagerTest, MoneyLoadBranches) {
  struct Case {
    const char* name;
    void (*store)(engine::KeyValueStore&);
    double defaultCurrency, money;
  };
  const Case cases[] = {
      {"absent, default 250", [](engine::KeyValueStore&) {}, 250, 250},
      {"text", [](engine::KeyValueStore& s) { s.SetString("CurrencyKey", "1234.5"); }, 250, 1234.5},
      {"text 0 takes the integer branch", [](engine::KeyValueStore& s) { s.SetString("CurrencyKey", "0"); }, 250, 0},
      {"old integer, default 0", [](engine::KeyValueStore& s) { s.SetInt("CurrencyKey", 750); }, 0, 750},
      // The integer must not give way to the default text.
      {"old integer, default 250", [](engine::KeyValueStore& s) { s.SetInt("CurrencyKey", 750); }, 250, 750},
  };
  for (const Case& c : cases) {
    Store().DeleteAll();
    c.store(Store());
    UserDataManager* m = Start(c.defaultCurrency);
    EXPECT_EQ(m->GetCurrency(), c.money) << c.name;
    double back = -1;
    ASSERT_TRUE(ZarvoGames::NumberFormat::Parse(Store().GetString("CurrencyKey"), back)) << c.name;
    EXPECT_EQ(back, c.money) << c.name;  // stored again, as text
  }
}

TEST_F(UserDataManagerTest, MoneyEventsCarryTheRequestedDelta) {
  UserDataManager* m = Start(300);
  std::vector<double> totals, visible;
  std::vector<bool> instant;
  double flowDelta = 0;
  engine::Transform* flowSource = nullptr;
  uint32_t flowPieces = 0;
  m->OnCurrencyUpdate.Add([&](double total) { totals.push_back(total); });
  m->OnVisibleCurrencyUpdate.Add([&](double d, bool i) {
    visible.push_back(d);
    instant.push_back(i);
  });
  m->OnCurrencyUpdateZarvoFlow.Add([&](double d, engine::Transform* t, uint32_t n) {
    flowDelta = d;
    flowSource = t;
    flowPieces = n;
  });

  EXPECT_EQ(m->AddCurrency(-500), 0);  // never negative
  EXPECT_EQ(m->AddCurrency(40, CurrencySetType::Instant), 40);
  EXPECT_EQ(m->AddCurrency(60, CurrencySetType::ZarvoFlow, go->transform(), 12), 100);
  EXPECT_EQ(totals, (std::vector<double>{0, 40, 100}));
  EXPECT_EQ(visible, (std::vector<double>{-500, 40}));
  EXPECT_EQ(instant, (std::vector<bool>{false, true}));
  EXPECT_EQ(flowDelta, 60);
  EXPECT_EQ(flowSource, go->transform());
  EXPECT_EQ(flowPieces, 12u);

  m->SetCurrencyValue(-3);  // the property write raises no visible change
  EXPECT_EQ(m->GetCurrency(), 0);
  EXPECT_EQ(visible.size(), 2u);
}

TEST_F(UserDataManagerTest, TypedValuesReadTheStoreEveryTime) {
  UserDataManager* m = Start(0);
  int levelEvents = 0, expEvents = 0;
  m->OnLevelChange.Add([&] { ++levelEvents; });
  m->OnExpUpdate.Add([&] { ++expEvents; });
  EXPECT_EQ(m->GetCurrentLevel(), 0);
  m->SetCurrentLevel(0);  // unchanged, still announced
  EXPECT_EQ(levelEvents, 1);
  Store().SetInt("UserLevel", 6);
  EXPECT_EQ(m->GetCurrentLevel(), 6);

  EXPECT_EQ(m->GetCurrentExp(), 0);
  m->SetCurrentExp(12.5);
  EXPECT_EQ(Store().GetString("CurrExp"), "12.5");
  EXPECT_EQ(expEvents, 1);
  EXPECT_EQ(m->GetCurrentExp(), 12.5);

  m->SetFirstDay(45);
  m->SetUnlockedFactories(2);
  m->SetZarvoInstagramTapped(true);
  EXPECT_EQ(Store().GetInt("FirstDay"), 45);
  EXPECT_EQ(m->GetUnlockedFactories(), 2);
  EXPECT_EQ(Store().GetInt("ZarvoInstagram"), 1);
  EXPECT_TRUE(m->IsZarvoInstagramTapped());
  EXPECT_FALSE(m->IsTolvekInstagramTapped());
}

}  // namespace
