/*
 * Runs LoadingManager inside a real World and checks which scenes are loaded afterwards. Each test
 * builds a Scenes fixture, loads "First", whose builder creates the manager, and then steps
 * frames, because picking the initial scene and dropping a replaced one happen in a frame and not
 * in the call. The manager is reached through a static Instance, so the fixture resets it before
 * registering anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AppSwitches.h"
#include "engine/core/World.h"
#include "views/LoadingManager.h"

using namespace engine;
using namespace ZarvoGames;

namespace {

// A first scene with the loading manager, and three plain scenes it can load.
struct Scenes {
  World w;
  // setUp is copied into the "First" builder, because it is called only when that scene loads,
  // after the argument passed here has gone.
  explicit Scenes(const std::function<void(LoadingManager&)>& setUp = nullptr) {
    LoadingManager::ResetForTests();
    for (const char* name : {"Splash", "Extra", "GameScene"})
      w.Scenes().Register(name, [name](World& world) { world.CreateGameObject(std::string(name) + "Root"); });
    w.Scenes().Register("First", [setUp](World& world) {
      auto* m = world.CreateGameObject("LoadingManager")->AddComponent<LoadingManager>();
      m->InitialScene = "Splash";
      if (setUp) setUp(*m);
    });
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) w.Frame(1 / 60.0f);
  }
  bool Loaded(const char* name) { return w.Scenes().IsLoaded(name); }
};

TEST(LoadingManagerTest, TheFirstSceneSetsTheSwitchesAndLoadsTheInitialAndThePermanentScenes) {
  Scenes s([](LoadingManager& m) { m.PermanentScenes = {"Extra"}; });
  s.w.Scenes().Load("First");
  const AppSwitches& app = s.w.Service<AppSwitches>();
  // No frame has run yet, so the switches must be set during the load itself.
  EXPECT_FALSE(app.MultiTouch());
  EXPECT_TRUE(app.ScreenNeverSleeps());
  EXPECT_FALSE(app.TouchesAsMouse());
  EXPECT_EQ(app.TargetFrameRate(), 60);
  s.Run(1);
  EXPECT_TRUE(s.Loaded("Splash"));
  EXPECT_TRUE(s.Loaded("Extra"));
  EXPECT_EQ(LoadingManager::Instance()->PreviousScene, "Splash");

  // The game comes, the splash goes at the start of the next frame; the permanent scene stays.
  LoadingManager::Instance()->LoadScene("GameScene");
  EXPECT_TRUE(s.w.Find("SplashRoot"));
  EXPECT_TRUE(s.w.Find("GameSceneRoot"));
  s.Run(1);
  EXPECT_FALSE(s.Loaded("Splash"));
  EXPECT_EQ(s.w.Find("SplashRoot"), nullptr);
  EXPECT_TRUE(s.Loaded("GameScene"));
  EXPECT_TRUE(s.Loaded("Extra"));
  EXPECT_EQ(LoadingManager::Instance()->PreviousScene, "GameScene");
}

TEST(LoadingManagerTest, WithAnotherSceneAlreadyLoadedNoInitialSceneIsLoaded) {
  Scenes s;
  s.w.Scenes().Load("First");
  // Loaded before the first frame, so the manager already finds a second scene when it would
  // choose the initial one.
  s.w.Scenes().Load("Extra");
  s.Run(2);
  EXPECT_FALSE(s.Loaded("Splash"));
  EXPECT_EQ(LoadingManager::Instance()->PreviousScene, "Extra");  // the one the next load replaces
  LoadingManager::Instance()->LoadScene("GameScene");
  s.Run(1);
  EXPECT_FALSE(s.Loaded("Extra"));
}

TEST(LoadingManagerTest, ABackgroundLoadIsThereTheFrameAfter) {
  Scenes s([](LoadingManager& m) { m.LoadAsync = true; });
  s.w.Scenes().Load("First");
  s.w.Frame(1 / 60.0f);
  // The name is recorded a frame before the test expects the scene itself to be loaded.
  EXPECT_EQ(LoadingManager::Instance()->PreviousScene, "Splash");
  s.Run(1);
  EXPECT_TRUE(s.Loaded("Splash"));
}

TEST(LoadingManagerTest, LevelsComeAndGoOnTheirOwn) {
  Scenes s;
  s.w.Scenes().Load("First");
  s.Run(1);
  LoadingManager& m = *LoadingManager::Instance();
  m.LoadLevel("Extra");
  // Asked for with no frame in between: the second level still replaces the first.
  m.LoadLevel("GameScene");
  s.Run(1);
  EXPECT_FALSE(s.Loaded("Extra"));
  EXPECT_TRUE(s.Loaded("GameScene"));
  EXPECT_TRUE(s.Loaded("Splash"));  // a level load leaves the scene of LoadScene alone
  m.ClearLevel();
  s.Run(1);
  EXPECT_FALSE(s.Loaded("GameScene"));
  EXPECT_EQ(m.PreviousLevel, "");
}

}  // namespace
