#include "scenes/StartupScene.h"

#include "engine/core/World.h"
#include "scenes/FrameworkWiring.h"
#include "scenes/SplashScene.h"
#include "views/LoadingManager.h"

namespace pressmora {

using namespace engine;
using namespace ZarvoGames;

void StartupScene::Build(World& w) {
  // The framework first: the splash that the loading manager adds asks it to start.
  FrameworkWiring::MakeFramework(w);
  auto* loading = w.CreateGameObject("LoadingManager")->AddComponent<LoadingManager>();
  loading->InitialScene = SplashScene::kName;
}

}  // namespace pressmora
