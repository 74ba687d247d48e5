// The screens of the game's UI, in the order UIHandler keeps them.
#pragma once

namespace ZarvoGames {

enum class UIHandlerType { Main = 0, InGame = 1, GameOver = 2, LevelCompleted = 3 };

}  // namespace ZarvoGames
