/*
 * Exercises how a scene singleton registers itself, how Instance() finds one that has not
 * registered yet, and what a duplicate does, then how the time scale reaches the frame times. Init
 * counts its calls in a static, which like the class's registration outlives a World, so the
 * fixture clears both before a test. Activation order decides the outcome: HoldActivation lets a
 * whole tree exist before its Awake calls run.
 */
#include <gtest/gtest.h>

#include "common/SceneSingleton.h"
#include "common/TimeManager.h"
#include "engine/core/World.h"

using namespace engine;
using namespace ZarvoGames;

namespace ZarvoGames {
class TestManager : public SceneSingleton<TestManager> {
 public:
  static inline int inits = 0;
  void Init() override { ++inits; }
};
}  // namespace ZarvoGames

namespace {

struct EarlyReader : Component {
  TestManager* seen = nullptr;
  // The reader is created before the manager, so this runs ahead of the manager's own Awake and
  // Instance() has to find it by searching.
  void Awake() override { seen = TestManager::Instance(); }
};

class SceneSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestManager::ResetForTests();
    TestManager::inits = 0;
  }
};

TEST_F(SceneSingletonTest, TheFirstStaysAndADuplicateDestroysItselfNamingTheClass) {
  World w;
  auto* first = w.CreateGameObject("a")->AddComponent<TestManager>();
  GameObject* other = w.CreateGameObject("b");
  testing::internal::CaptureStderr();
  other->AddComponent<TestManager>();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(TestManager::inits, 1);
  EXPECT_NE(log.find("Another instance of ZarvoGames.TestManager is already exist! Destroying self..."),
            std::string::npos);
  EXPECT_EQ(other->GetComponent<TestManager>(), nullptr);  // the component only, not its object
  EXPECT_TRUE(other->IsAlive());
  // Waking without an earlier read moves the object to the persistent scene; the early-read test
  // below expects the opposite.
  EXPECT_EQ(first->gameObject()->GetScene(), w.Scenes().Persistent());
}

TEST_F(SceneSingletonTest, ReadBeforeItsOwnAwakeInitialisesOnceAndDoesNotKeepTheObject) {
  World w;
  w.HoldActivation();  // build the tree first, as a scene does
  GameObject* readerGo = w.CreateGameObject("reader");
  auto* reader = readerGo->AddComponent<EarlyReader>();
  GameObject* managerGo = w.CreateGameObject("manager");
  auto* manager = managerGo->AddComponent<TestManager>();
  w.ReleaseActivation();
  EXPECT_EQ(reader->seen, manager);
  EXPECT_EQ(TestManager::inits, 1);
  EXPECT_NE(managerGo->GetScene(), w.Scenes().Persistent());
}

TEST_F(SceneSingletonTest, AbsentThenAddedQuitAndDestroy) {
  World w;
  EXPECT_EQ(TestManager::Instance(), nullptr);
  auto* m = w.CreateGameObject("m")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), m);
  w.SendApplicationQuit();  // the registration is cleared; the next read searches again
  EXPECT_EQ(TestManager::Instance(), m);
  EXPECT_EQ(TestManager::inits, 1);
  w.DestroyImmediate(m->gameObject());
  EXPECT_EQ(TestManager::Instance(), nullptr);
  auto* again = w.CreateGameObject("m2")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), again);
  // The second manager is a new object, so it gets its own Init; the new search after quitting
  // added none.
  EXPECT_EQ(TestManager::inits, 2);
}

TEST(TimeManagerTest, TimeScaleZeroStopsGameTime) {
  World w;
  w.Frame(1 / 60.f);
  EXPECT_NEAR(TimeManager::DeltaTime(), 1 / 60.f, 1e-6);
  EXPECT_NEAR(TimeManager::FixedDeltaTime(), 0.02f, 1e-6);
  Time::SetTimeScale(0);
  w.Frame(1 / 60.f);
  EXPECT_EQ(TimeManager::DeltaTime(), 0);
  // The fixed step is scaled as well: 0.02 at scale 1 becomes 0 at scale 0.
  EXPECT_EQ(TimeManager::FixedDeltaTime(), 0);
}

}  // namespace
