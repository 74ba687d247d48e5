// The advertising service the framework registers and calls: rewarded videos with their
// availability, and interstitials and banners, which this game never shows.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/ads/AdUnitDetails.h"

namespace ZarvoGames::Ads {

class AdService : public engine::Object {
 public:
  using RewardedCallback = std::function<void(bool rewarded)>;
  using Callback = std::function<void()>;

  // A rewarded video became loaded (true) or stopped being loaded (false).
  engine::Event<bool> OnRewardedAvailabilityChanged;

  ~AdService() override = default;

  virtual void Init(const AdUnitDetails& adUnits) = 0;
  virtual void OnInitialized() = 0;
  virtual void ForceToShowInterstitial(const Callback& onComplete) = 0;
  virtual bool ShowInterstitial(const Callback& onComplete) = 0;
  // onComplete runs exactly once: at once with false when no video can be shown, else when
  // the shown video completes.
  virtual void ShowRewarded(std::string_view placement, RewardedCallback onComplete) = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual bool HasRewardedVideo() const = 0;
  virtual bool HasInterstitial() const = 0;

  // No banner is ever loaded: the banner's room and backdrop are laid out without one.
  static bool IsBannerLoaded() { return false; }

  const std::string& RewardedVideoAdUnit() const { return rewardedVideoAdUnit; }
  bool IsSdkInitialized() const { return isSdkInitialized; }

 protected:
  std::string rewardedVideoAdUnit;
  bool isSdkInitialized = false;
};

}  // namespace ZarvoGames::Ads
