// Every scene of the game, registered by name.
#pragma once

namespace engine {
class World;
}

namespace pressmora {

struct Scenes {
  // Until the factory scenes exist, the start is the engine showcase.
  static constexpr const char* kDefault = "showcase";
  static void RegisterAll(engine::World& world);
};

}  // namespace pressmora
