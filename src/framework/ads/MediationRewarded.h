// The rewarded unit bound to the ad provider: loads, shows and hears back through the
// provider's events, ignoring every event that carries another ad unit.
#pragma once
#include <string>
#include <string_view>

#include "framework/ads/RewardedVideoAd.h"

namespace engine {
class RewardedVideoProvider;
}

namespace ZarvoGames::Ads {

class MediationRewarded : public RewardedVideoAd {
 public:
  static constexpr const char* MediationName = "LocalMediation";

  // Requests a video at once when autoFetch is on.
  MediationRewarded(engine::RewardedVideoProvider& sdk, std::string adUnitId, bool autoFetch,
                    Analytics::ZarvoAnalytics* analytics);
  ~MediationRewarded() override;

  void Fetch() override;
  void Show(std::string_view placementName) override;
  void RegisterEvents() override;
  void UnregisterEvents() override;

 private:
  bool Mine(const std::string& unit) const { return unit == adUnit; }

  engine::RewardedVideoProvider& sdk_;
  engine::Life listening_;  // the provider's events reach this unit while it lives
};

}  // namespace ZarvoGames::Ads
