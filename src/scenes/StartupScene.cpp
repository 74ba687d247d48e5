#include "scenes/StartupScene.h"

#include "engine/core/World.h"
#include "framework/ZarvoFramework.h"
#include "scenes/SplashScene.h"
#include "views/LoadingManager.h"

namespace pressmora {

using namespace engine;
using namespace ZarvoGames;

void StartupScene::Build(World& w) {
  // The framework first: the splash that the loading manager adds asks it to start.
  w.CreateGameObject("ZarvoFramework")->AddComponent<Framework::ZarvoFramework>();
  auto* loading = w.CreateGameObject("LoadingManager")->AddComponent<LoadingManager>();
  loading->InitialScene = SplashScene::kName;
}

}  // namespace pressmora
