// Every scene of the game, registered by name.
#pragma once
#include <string>

namespace engine {
class World;
}

namespace pressmora {

struct Scenes {
  static constexpr const char* kDefault = "GameScene";
  static void RegisterAll(engine::World& world);
  // Loads and checks the game's data files; false with a message naming the file and field.
  static bool LoadData(engine::World& world, std::string& error);
};

}  // namespace pressmora
