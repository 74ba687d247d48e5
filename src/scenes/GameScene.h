// "GameScene": the factory. Managers, the object pool and one floor per row of the factory
// setup; floor 0 is the press floor.
#pragma once
#include <string>

namespace engine {
class World;
}

namespace pressmora {

struct GameScene {
  static constexpr const char* kName = "GameScene";
  static void Build(engine::World& world);
  // Loads and checks the game data before the scene is built; false with a message.
  static bool LoadData(engine::World& world, std::string& error);
};

}  // namespace pressmora
