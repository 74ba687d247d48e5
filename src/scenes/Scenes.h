// Every scene of the game, registered by name.
#pragma once
#include <string>

namespace engine {
class World;
}

namespace pressmora {

struct Scenes {
  // A normal start: the first scene, then the splash and the start-up chain, then the game.
  static constexpr const char* kDefault = "Startup";
  static void RegisterAll(engine::World& world);
  // Loads and checks the game's data files; false with a message naming the file and field.
  static bool LoadData(engine::World& world, std::string& error);
};

}  // namespace pressmora
