#include "scenes/Scenes.h"

#include "engine/core/World.h"
#include "scenes/ShowcaseScene.h"

namespace pressmora {

void Scenes::RegisterAll(engine::World& world) {
  world.Scenes().Register(ShowcaseScene::kName, ShowcaseScene::Build);
}

}  // namespace pressmora
