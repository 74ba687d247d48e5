// Stands for the platform's game services (sign-in, leaderboards). This platform has none:
// every operation returns at once and nothing is signed in, posted or shown.
#pragma once
#include <cstdint>
#include <string>

#include "common/SceneSingleton.h"

namespace ZarvoGames::Framework {

class GameCenterManager : public SceneSingleton<GameCenterManager> {
 public:
  // The publisher's leaderboard ids for the two mobile services, set in the scene.
  std::string LeaderboardIdIOS;
  std::string LeaderboardIdAndroid;

  const std::string& leaderboardId() const { return LeaderboardIdAndroid; }
  // The result of the last sign-in; nothing ever signs in.
  bool IsLoginSuccessful() const { return isLoginSuccessful; }

  void Init() override;
  void AuthenticateUser();
  void PostScoreOnLeaderBoard(int64_t myScore);
  void ShowLeaderboard();

 private:
  bool isLoginSuccessful = false;
};

}  // namespace ZarvoGames::Framework
