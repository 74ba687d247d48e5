/*
 * Counts rating requests in the key-value store and decides when the prompt appears.
 * CheckAndShowReviewNag applies all the conditions, ShowReviewNag only the rated flag, and both
 * end in CreatePrompt, which restarts the count once the prompt has been shown.
 */
#include "framework/rating/ReviewManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/UrlOpener.h"
#include "framework/ZarvoFramework.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "framework/rating/RatingPrompt.h"
#include "framework/rating/ReviewNagManager.h"

namespace ZarvoGames::Rating {

namespace {

engine::KeyValueStore& RatingStore() { return engine::World::Current().Service<engine::KeyValueStore>(); }

RatingPrompt* ScenePrompt(RatingPrompt* given) {
  if (given) return given;
  ReviewNagManager* nag = ReviewNagManager::Instance();
  return nag ? nag->ratingPrompt.get() : nullptr;
}

}  // namespace

// A stored count or flag; one the game cannot use is kept aside and the fallback read, so the
// write that follows never replaces it in silence.
static int ReadCount(engine::KeyValueStore& store, const char* key, int fallback) {
  return store.ReadIntKeepingAside(key, fallback, 0).value;
}

std::string ReviewManager::StoreAddress() {
  const Framework::ZarvoFrameworkSettings& s = Framework::ZarvoFramework::Settings();
  // Joined without a separator, so StorePageUrl must end exactly where the id begins.
  return s.StorePageUrl + s.ApplicationId;
}

void ReviewManager::CheckAndShowReviewNag(std::string_view /*iTunesURL*/, bool canShow, RatingPrompt* prompt) {
  engine::KeyValueStore& store = RatingStore();
  const int waitCount = ReadCount(store, WaitCountKey, 0) + 1;
  // Stored before any condition is tested, so a request with canShow false still counts towards
  // the next prompt.
  store.SetInt(WaitCountKey, waitCount);
  // With neither threshold stored, the fifth request can show the first prompt (count 5 >= 5);
  // after that the count restarts and ten are needed.
  const int needed = ReadCount(store, InitialPopupShownKey, 0) == 1
                         ? ReadCount(store, ReviewPopupWaitCountKey, kDefaultWaitCount)
                         : ReadCount(store, FirstAppearanceWaitCountKey, kDefaultFirstAppearanceWaitCount);
  if (canShow && waitCount >= needed && engine::Time::GameTime() > store.GetFloat(ReviewPopupWaitTimeKey, 0) &&
      store.GetInt(RatedKey, 0) != 1)
    CreatePrompt(StoreAddress(), ScenePrompt(prompt));
}

void ReviewManager::ShowReviewNag(std::string_view /*iTunesURL*/, RatingPrompt* prompt) {
  if (RatingStore().GetInt(RatedKey, 0) != 1) CreatePrompt(StoreAddress(), ScenePrompt(prompt));
}

void ReviewManager::CreatePrompt(const std::string& address, RatingPrompt* prompt) {
  // Returning before the counters change keeps the count, so the next request can try again.
  if (!prompt || !prompt->IsAvailable()) {
    engine::Log::Debug("Manual rating popup template does not exist in popup manager. Rating popup will not be shown...");
    return;
  }
  // The address is captured by value because OK may come long after this call has returned; only
  // OK sets the rated flag.
  prompt->Show([address] {
    engine::UrlOpener::Current().Open(address);
    RatingStore().SetInt(RatedKey, 1);
  });
  engine::KeyValueStore& store = RatingStore();
  // Reset whatever the player answers, so declining starts a new wait.
  store.SetInt(WaitCountKey, 0);
  store.SetInt(InitialPopupShownKey, 1);
}

}  // namespace ZarvoGames::Rating
