/*
 * Applies the app's switches, then loads scenes beside each other and unloads the one each new
 * scene replaces. The current scene and the current level are remembered by name in separate
 * fields, so changing the level leaves the scene alone. In both cases the new one is loaded before
 * the old one is unloaded.
 */
#include "views/LoadingManager.h"

#include "engine/app/AppSwitches.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ZarvoGames {

void LoadingManager::Init() {
  engine::AppSwitches& app = world().Service<engine::AppSwitches>();
  app.SetMultiTouch(false);  // the game reads one finger
  app.SetTargetFrameRate(kTargetFrameRate);
  app.SetScreenNeverSleeps(true);
  app.SetTouchesAsMouse(false);
}

void LoadingManager::Start() {
  // Must come before the permanent scenes: LoadFirstScene loads the initial scene only while
  // exactly one scene is loaded.
  Initialize();
  engine::SceneManager& scenes = world().Scenes();
  for (const std::string& name : PermanentScenes)
    if (!scenes.IsLoaded(name)) scenes.Load(name);
}

void LoadingManager::LoadInitialScene() {
  if (LoadingManager* m = Instance()) m->LoadFirstScene();
}

void LoadingManager::LoadFirstScene() {
  engine::SceneManager& scenes = world().Scenes();
  if (scenes.LoadedCount() != 1) {
    // Started with more scenes loaded: the second is the one the next load replaces.
    PreviousScene = scenes.LoadedCount() > 1 ? scenes.LoadedNameAt(1) : std::string();
    return;
  }
  if (LoadAsync)
    StartRoutine(LoadInBackground(InitialScene));
  else
    scenes.Load(InitialScene);
  PreviousScene = InitialScene;
}

engine::Routine LoadingManager::LoadInBackground(std::string name) {
  // Scenes here are built in one go; a background load is ready by the next frame.
  co_await engine::WaitForEndOfFrame();
  world().Scenes().Load(name);
}

void LoadingManager::LoadScene(const std::string& name) {
  engine::SceneManager& scenes = world().Scenes();
  if (!scenes.Load(name)) engine::Log::Error("LoadingManager: scene '%s' could not be loaded", name.c_str());
  // Unloading goes by name, so a repeated load of the current scene must not unload it.
  if (!PreviousScene.empty() && PreviousScene != name) scenes.Unload(PreviousScene);
  PreviousScene = name;
}

void LoadingManager::LoadLevel(const std::string& name) {
  engine::SceneManager& scenes = world().Scenes();
  scenes.Load(name);
  if (!PreviousLevel.empty() && PreviousLevel != name) scenes.Unload(PreviousLevel);
  PreviousLevel = name;
}

void LoadingManager::ClearLevel() {
  if (!PreviousLevel.empty()) world().Scenes().Unload(PreviousLevel);
  // Forgetting the name makes a second ClearLevel do nothing.
  PreviousLevel.clear();
}

}  // namespace ZarvoGames
