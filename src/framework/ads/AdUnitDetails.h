// The ad unit identifiers of the framework's settings. An empty rewarded unit means no
// rewarded videos at all.
#pragma once
#include <string>
#include <vector>

namespace ZarvoGames::Ads {

struct AdUnitDetails {
  std::string RewardedVideoAdUnit;
  std::string BannerAdUnit;  // the unit the provider is initialised with
  std::string InterstitialAdUnit;           // not used: no interstitials are shown
  std::vector<std::string> TestDeviceId;    // not used
};

}  // namespace ZarvoGames::Ads
