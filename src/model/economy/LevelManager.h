// The player's level: the experience each level needs, the progress towards the next one and
// the reward paid on level-up. The level rises only when the player collects that reward in
// the level-up popup.
#pragma once
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace ZarvoGames::Economy {

class LevelManager : public SceneSingleton<LevelManager> {
 public:
  static constexpr int kRewardFallLevels = 6;    // the reward share falls over the first levels
  static constexpr float kFirstRewardShare = 0.8f;
  static constexpr float kLastRewardShare = 0.25f;
  static constexpr int kPieces = 15;             // currency pieces flying for a single collect
  static constexpr int kDoublePieces = 30;

  // No interstitial was shown after a level-up: the store-rating prompt may ask now.
  engine::Event<> OnRatingCheckRequested;

  // Experience needed to leave the current level: LevelBaseExp x LevelExpMultiplier^level.
  double RequiredExp() const;
  // CurrentExp / RequiredExp; 1 or more means the level-up can be collected.
  float GetProgress() const;
  bool CanLevelUp() const { return GetProgress() >= 1.0f; }
  // Raises the event hub's OnProgressChange with GetProgress().
  void UpdateProgress();
  // RequiredExp x a share falling from 0.8 at level 0 to 0.25 at level 6 and after.
  double GetLevelUpReward() const;

  // Pays amount as flying currency from source, raises the level and empties the experience
  // (the excess is not carried over), then offers an interstitial outside the tutorial.
  // Refused, with a warning, while the experience is short of the requirement: a late video
  // or a second tap cannot pay one level-up twice.
  bool RewardPlayer(double amount, bool isDouble, engine::Transform* source = nullptr);

  // Follows every experience change.
  void Start() override;
};

}  // namespace ZarvoGames::Economy
