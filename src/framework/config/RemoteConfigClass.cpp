/*
 * Copies three named whole numbers from a JSON object into a struct that starts with its
 * fallbacks, so each bad entry leaves only its own field unchanged.
 */
#include "framework/config/RemoteConfigClass.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace ZarvoGames::Config {

RemoteConfigClass RemoteConfigClass::Read(const nlohmann::ordered_json& defaultValues) {
  RemoteConfigClass c;
  if (!defaultValues.is_object()) return c;
  const struct {
    const char* name;
    int32_t* out;
  } fields[] = {{"first_interstitial_time", &c.TimeBeforeFirstInterstitial},
                {"interstitial_frequency", &c.InterstitialFrequency},
                {"time_interval_after_rewarded_video", &c.TimeIntervalAfterRewardedVideo}};
  for (const auto& f : fields) {
    auto it = defaultValues.find(f.name);
    if (it == defaultValues.end() || !it->is_number_integer()) continue;
    const int64_t v = it->get<int64_t>();
    // The range is checked before narrowing: 3000000000 does not fit in int32_t, so the fallback
    // stays.
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      *f.out = static_cast<int32_t>(v);
  }
  return c;
}

}  // namespace ZarvoGames::Config
