// The framework's object as the game sets it up (its consent popup, the crash reporter beside
// it), and the game scene's ties to the services' popups: the rating prompt and the game
// manager's loading popup.
#pragma once

namespace engine {
class World;
}

namespace ZarvoGames {
class GameManager;
namespace Framework {
class ZarvoFramework;
}
}  // namespace ZarvoGames

namespace pressmora {

struct FrameworkWiring {
  static ZarvoGames::Framework::ZarvoFramework* MakeFramework(engine::World& w);
  // After the HUD and the managers are built.
  static void WireGame(engine::World& w, ZarvoGames::GameManager& game);
};

}  // namespace pressmora
