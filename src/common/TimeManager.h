// The game's clock: every animation reads its frame time here, so one class-wide
// multiplier could speed up or slow down the whole game (it stays 1).
#pragma once

namespace ZarvoGames {

class TimeManager {
 public:
  static inline float GeneralTimeMultiplier = 1.0f;
  static inline float PlayerTimeMultiplier = 1.0f;
  static inline float EnemyTimeMultiplier = 1.0f;

  static float DeltaTime();
  static float FixedDeltaTime();
  static float PlayerDeltaTime() { return DeltaTime() * PlayerTimeMultiplier; }
  static float EnemyDeltaTime() { return DeltaTime() * EnemyTimeMultiplier; }
};

}  // namespace ZarvoGames
