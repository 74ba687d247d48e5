#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <vector>

#include "engine/store/StoreFixture.h"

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

  // The store opened on a fresh save in dir holding one row (key, "kind, value"); its path.
  std::string OpenSaveWith(const std::string& dir, const char* key, const char* row) {
    using namespace store_test;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = dir + "/save.db";
    MakeDatabase(path, (std::string("CREATE TABLE kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
                                    "('int','float','string')), value); INSERT INTO kv VALUES('") +
                        key + "', " + row + ");")
                           .c_str());
    std::string error;
    EXPECT_TRUE(Store().Open(path, error)) << error;
    return path;
  }
  // The keys kept aside in the save (none when nothing ever was).
  static std::string KeptAside(const std::string& path) {
    std::string aside = store_test::Query(path, "SELECT key FROM kv_aside");
    if (aside.starts_with("error: no such table")) aside.clear();
    return aside;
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

// What a damaged or hand-edited save holds under the money, the experience and the level
// (as the sqlite3 tool writes it), what the game plays with, and whether the row went aside.
TEST_F(UserDataManagerTest, DamagedValuesAreReadSoundAndTheOriginalsKeptAside) {
  struct Case {
    const char* key;
    const char* row;  // kind, value
    double read;
    bool aside;
  };
  const double kDefault = 250;
  const Case cases[] = {
      {"CurrencyKey", "'string', 'NaN'", kDefault, true},
      {"CurrencyKey", "'string', '-100'", 0, true},
      {"CurrencyKey", "'string', '-inf'", kDefault, true},
      {"CurrencyKey", "'string', 'inf'", kDefault, true},
      {"CurrencyKey", "'string', 'abc'", kDefault, true},
      {"CurrencyKey", "'string', '1e309'", kDefault, true},
      {"CurrencyKey", "'float', NULL", kDefault, true},
      {"CurrencyKey", "'string', '1.7976931348623157E+308'", UserDataManager::kMaxCurrency, true},
      {"CurrencyKey", "'string', '1E+308'", 1e308, false},
      // An older build's integer, wider than 32 bits, and a float: read as they are, written
      // back as text, the row as found kept.
      {"CurrencyKey", "'int', 3000000000", 3e9, true},
      {"CurrencyKey", "'float', 123.25", 123.25, true},
      {"CurrExp", "'string', 'NaN'", 0, true},
      {"CurrExp", "'string', '-1e300'", 0, true},
      {"CurrExp", "'string', '1e308'", 1e308, false},
      {"UserLevel", "'int', 2147483647", UserDataManager::kMaxLevel, true},
      {"UserLevel", "'int', 9223372036854775807", UserDataManager::kMaxLevel, true},
      {"UserLevel", "'int', -1000000000", 0, true},
      {"UserLevel", "'float', 7.5", 0, true},
      {"UserLevel", "'float', 7.0", 7, false},
      {"UnlockedFactories", "'int', -5", 0, true},
  };
  using namespace store_test;
  const std::string dir = ::testing::TempDir() + "/udm-damaged-" + std::to_string(::getpid());
  for (const Case& c : cases) {
    const std::string what = std::string(c.key) + " = " + c.row;
    const std::string path = OpenSaveWith(dir, c.key, c.row);
    UserDataManager* m = Start(kDefault);
    const std::string key = c.key;
    const double read = key == "CurrencyKey" ? m->GetCurrency()
                        : key == "CurrExp"   ? m->GetCurrentExp()
                        : key == "UserLevel" ? m->GetCurrentLevel()
                                             : m->GetUnlockedFactories();
    EXPECT_EQ(read, c.read) << what;
    ASSERT_TRUE(Store().Save()) << what;
    EXPECT_EQ(KeptAside(path), c.aside ? key + "\n" : "") << what;
    // What is stored now reads back as what the game plays with, and is never written over
    // again at the next start.
    const auto back = Store().ReadNumber(c.key, -1);
    EXPECT_TRUE(back.Sound()) << what;
    EXPECT_EQ(back.value, c.read) << what;
    Store().OpenInMemory();
  }
  fs::remove_all(dir);
}

// The game writes 1 at every start: a row it cannot read is still a player who has been here
// (a new player's first day would be written over), and it is kept before the 1 goes over it.
TEST_F(UserDataManagerTest, ADamagedNewPlayerMarkIsAPlayerWhoHasBeenHere) {
  const struct {
    const char* row;
    bool isNew, aside;
  } cases[] = {
      {"'int', 0", true, true},           {"'int', 1", false, false},       {"'int', 7", false, true},
      {"'int', -0.0", true, true},
      {"'string', 'abc'", false, true},   {"'float', 1.5", false, true},    {"'float', NULL", false, true},
  };
  const std::string dir = ::testing::TempDir() + "/udm-newuser-" + std::to_string(::getpid());
  for (const auto& c : cases) {
    const std::string path = OpenSaveWith(dir, "IsNewUser", c.row);
    EXPECT_EQ(Start(0)->IsNewUser(), c.isNew) << c.row;
    ASSERT_TRUE(Store().Save()) << c.row;
    EXPECT_EQ(KeptAside(path), c.aside ? "IsNewUser\n" : "") << c.row;
    EXPECT_EQ(Store().GetInt("IsNewUser"), 1) << c.row;
    Store().OpenInMemory();
  }
  store_test::fs::remove_all(dir);
}

TEST_F(UserDataManagerTest, MoneyStaysFiniteAndNeverNegative) {
  UserDataManager* m = Start(0);
  m->AddCurrency(1e308);
  EXPECT_EQ(m->AddCurrency(1e308), UserDataManager::kMaxCurrency);  // a sum past the largest double stays at it
  EXPECT_EQ(m->AddCurrency(INFINITY), UserDataManager::kMaxCurrency);
  EXPECT_EQ(m->AddCurrency(NAN), UserDataManager::kMaxCurrency);  // a NaN changes nothing
  m->SetCurrencyValue(NAN);
  EXPECT_EQ(m->GetCurrency(), UserDataManager::kMaxCurrency);
  EXPECT_EQ(m->AddCurrency(-INFINITY), 0);
  EXPECT_TRUE(Store().ReadNumber("CurrencyKey", -1).Sound());
  m->SetCurrentExp(INFINITY);
  EXPECT_EQ(m->GetCurrentExp(), UserDataManager::kMaxCurrency);
  EXPECT_TRUE(Store().ReadNumber("CurrExp", -1).Sound());
  m->SetCurrentLevel(INT32_MAX);
  EXPECT_EQ(m->GetCurrentLevel(), UserDataManager::kMaxLevel);
}

}  // namespace
