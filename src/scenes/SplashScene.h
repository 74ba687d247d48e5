// The splash screen: the title and the press over a factory floor while the services start.
// Its popup layer shows the consent popup in consent regions; its handler starts the
// framework's chain and, when the configuration is ready, has the game scene loaded.
#pragma once

namespace engine {
class World;
}

namespace pressmora {

struct SplashScene {
  static constexpr const char* kName = "Splash";
  static void Build(engine::World& world);
};

}  // namespace pressmora
