// The argument type of the game-state event; nothing switches such a state yet.
#pragma once
#include <cstdint>

namespace ZarvoGames {

enum class GameStates : int32_t {
  LoadingLevel = 0,
  Gameplay = 1,
  GameOver = 2,
  LevelCompleted = 3,
};

}  // namespace ZarvoGames
