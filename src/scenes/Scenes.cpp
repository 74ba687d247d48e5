/*
 * Hands the world's scene registry a build function under each scene's name, and passes data
 * loading on to GameScene.
 */
#include "scenes/Scenes.h"

#include "engine/core/World.h"
#include "scenes/GalleryScene.h"
#include "scenes/GameScene.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/SplashScene.h"
#include "scenes/StartupScene.h"

namespace pressmora {

bool Scenes::LoadData(engine::World& world, std::string& error) { return GameScene::LoadData(world, error); }

// Each Build is handed over here, not called. A new scene needs its own line to be found by name.
void Scenes::RegisterAll(engine::World& world) {
  world.Scenes().Register(GameScene::kName, GameScene::Build);
  world.Scenes().Register(ShowcaseScene::kName, ShowcaseScene::Build);
  world.Scenes().Register(GalleryScene::kName, GalleryScene::Build);
  world.Scenes().Register(StartupScene::kName, StartupScene::Build);
  world.Scenes().Register(SplashScene::kName, SplashScene::Build);
}

}  // namespace pressmora
