// The first scene of a normal start: the framework (kept for the whole run) and the loading
// manager, which sets the run-time switches and loads the splash.
#pragma once

namespace engine {
class World;
}

namespace pressmora {

struct StartupScene {
  static constexpr const char* kName = "Startup";
  static void Build(engine::World& world);
};

}  // namespace pressmora
