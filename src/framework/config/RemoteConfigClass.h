// The typed remote values, read from the configuration's DefaultValues; a value that is
// missing or not a whole number keeps its fallback.
#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace ZarvoGames::Config {

struct RemoteConfigClass {
  int32_t TimeBeforeFirstInterstitial = 10;      // "first_interstitial_time"
  int32_t InterstitialFrequency = 30;            // "interstitial_frequency"
  int32_t TimeIntervalAfterRewardedVideo = 2;    // "time_interval_after_rewarded_video"

  static RemoteConfigClass Read(const nlohmann::ordered_json& defaultValues);
};

}  // namespace ZarvoGames::Config
