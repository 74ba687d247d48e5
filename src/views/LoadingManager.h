// Loads and unloads the game's scenes, always additively. It lives in the first scene for the
// whole run: when it is made it sets the app's run-time switches (one touch, 60 frames a
// second, the screen never sleeps, touches not repeated as mouse events), and when its scene
// starts it loads the initial scene (the splash) and the permanent scenes.
#pragma once
#include <string>
#include <vector>

#include "common/SceneSingleton.h"
#include "engine/core/Routine.h"

namespace ZarvoGames {

class LoadingManager : public SceneSingleton<LoadingManager> {
 public:
  static constexpr const char* kDefaultInitialScene = "GameScene";
  static constexpr int kTargetFrameRate = 60;

  // Set in the scene.
  std::vector<std::string> PermanentScenes;  // loaded once at start, never unloaded
  std::string InitialScene = kDefaultInitialScene;
  std::string PreviousScene;  // what LoadScene unloads next
  std::string PreviousLevel;  // what LoadLevel and ClearLevel unload next
  bool WillLoadPermanentScenes = false;  // kept for the scene data; nothing reads it
  bool LoadAsync = false;  // the initial scene is loaded a frame later, by a routine

  static void LoadInitialScene();

  virtual void Initialize() { LoadInitialScene(); }
  // Adds the scene and starts unloading the previous one.
  virtual void LoadScene(const std::string& name);
  virtual void LoadLevel(const std::string& name);
  void ClearLevel();

  void Init() override;
  void Start() override;

 private:
  void LoadFirstScene();
  engine::Routine LoadInBackground(std::string name);
};

}  // namespace ZarvoGames
