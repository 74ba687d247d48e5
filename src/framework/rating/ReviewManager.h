// The rules and stored counters of the store-rating prompt: each request counts, and the
// prompt shows when enough requests have come since it last showed, the game has run long
// enough, and the player has not rated yet. OK opens the game's store page and ends the
// asking for good.
#pragma once
#include <string>
#include <string_view>

namespace ZarvoGames::Rating {

class RatingPrompt;

class ReviewManager {
 public:
  static constexpr const char* RatedKey = "Rating.Rated";
  static constexpr const char* InitialPopupShownKey = "Rating.InitialPopupShown";
  static constexpr const char* WaitCountKey = "Rating.WaitCount";
  static constexpr const char* ReviewPopupWaitCountKey = "Rating.ReviewPopupWaitCount";
  static constexpr const char* FirstAppearanceWaitCountKey = "Rating.ReviewPopupFirstAppearanceWaitCount";
  static constexpr const char* ReviewPopupWaitTimeKey = "Rating.ReviewPopupWaitTime";
  static constexpr int kDefaultWaitCount = 10;
  static constexpr int kDefaultFirstAppearanceWaitCount = 5;

  // iTunesURL is the other store's address; this build opens its own store page. Without a
  // prompt given, the scene's ReviewNagManager's is used.
  static void CheckAndShowReviewNag(std::string_view iTunesURL, bool canShow, RatingPrompt* prompt = nullptr);
  // At once, unless the player has rated.
  static void ShowReviewNag(std::string_view iTunesURL, RatingPrompt* prompt = nullptr);
  // The game's store page (an http(s) address from the framework's settings).
  static std::string StoreAddress();

 private:
  static void CreatePrompt(const std::string& address, RatingPrompt* prompt);
};

}  // namespace ZarvoGames::Rating
