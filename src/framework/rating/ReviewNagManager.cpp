/*
 * Lets a rating request through by game time and player level before ReviewManager applies its own
 * rules.
 */
#include "framework/rating/ReviewNagManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "framework/rating/ReviewManager.h"

namespace ZarvoGames::Rating {

void ReviewNagManager::Start() {
  engine::KeyValueStore& store = world().Service<engine::KeyValueStore>();
  // Both counts start again at every start; a damaged one is kept aside, not written over.
  for (const char* key : {ReviewManager::ReviewPopupWaitCountKey, ReviewManager::FirstAppearanceWaitCountKey}) {
    store.ReadIntKeepingAside(key, 0, 0);
    // A threshold of 0 lets the count test in CheckAndShowReviewNag pass on the first request.
    store.SetInt(key, 0);
  }
}

void ReviewNagManager::Request() {
  if (ReviewNagManager* nag = Instance()) nag->CheckReviewRequest();
}

void ReviewNagManager::CheckReviewRequest() {
  engine::Log::Debug("Review requested!");
  const float now = static_cast<float>(engine::Time::GameTime());
  const int level = currentLevel ? currentLevel() : 0;
  // lastSpawnTime starts at 0, so with the default interval the first request passes only after
  // 200 seconds; one passing at 250 blocks others through 450. Without currentLevel the level is 0
  // and nothing passes.
  if (now - lastSpawnTime > nagSpawnInterval && level > kMinimumLevel) {
    // The interval restarts even when ReviewManager then shows no prompt.
    lastSpawnTime = now;
    ReviewManager::CheckAndShowReviewNag(iTunesURL, true, ratingPrompt.get());
  }
}

}  // namespace ZarvoGames::Rating
