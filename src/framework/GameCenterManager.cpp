#include "framework/GameCenterManager.h"

namespace ZarvoGames::Framework {

// No game services to reach on this platform; callers expect each call to return at once.
void GameCenterManager::Init() {}

void GameCenterManager::AuthenticateUser() {}

void GameCenterManager::PostScoreOnLeaderBoard(int64_t /*myScore*/) {}

void GameCenterManager::ShowLeaderboard() {}

}  // namespace ZarvoGames::Framework
