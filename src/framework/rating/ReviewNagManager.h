// Spaces the store-rating requests of play (a level-up reward, a machine upgrade): at most
// one every nagSpawnInterval seconds of game time, and only from the player's level 3 on.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/SceneSingleton.h"

namespace ZarvoGames::Rating {

class RatingPrompt;

class ReviewNagManager : public SceneSingleton<ReviewNagManager> {
 public:
  static constexpr int kMinimumLevel = 2;  // the stored level must be above this

  float nagSpawnInterval = 200;
  float lastSpawnTime = 0;
  // Scene set-up: the player's stored level, the prompt, the other store's address.
  std::function<int()> currentLevel;
  std::shared_ptr<RatingPrompt> ratingPrompt;
  std::string iTunesURL;

  // In this game a request is due whenever the time and the level allow it.
  void Start() override;
  void CheckReviewRequest();
  // CheckReviewRequest on the scene's manager, if there is one: what the game's rating-check
  // events are wired to.
  static void Request();
};

}  // namespace ZarvoGames::Rating
