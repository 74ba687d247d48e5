// What the command line sets over the game's back-end settings; each only when given.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/LocalVideoAds.h"

namespace engine {

struct BackendOverrides {
  std::optional<std::string> remoteSource;       // --remote-config URL|FILE|none
  std::optional<double> remoteCacheExpiry;       // --remote-config-expiry SECONDS
  std::optional<LocalVideoAds::Mode> adsMode;    // --ads watch|close|none|fail|playfail
  std::optional<double> adsLoadSeconds;          // --ads-load-time S
  std::optional<double> adsVideoSeconds;         // --ads-video-length S
  std::optional<double> adsFillPercent;          // --ads-fill PERCENT
  std::optional<std::string> analyticsUrl;       // --analytics-url URL|none (none: empty)
  std::optional<uint64_t> seed;                  // --seed: the videos' fill draw follows it
  // The collector's key, from the environment (PRESSMORA_ANALYTICS_KEY): a secret is never
  // in the data, the code or a command line that other users can list.
  std::optional<std::string> analyticsKey;
};

}  // namespace engine
