// The ads service over the rewarded-video provider: initialises it, then keeps one rewarded
// unit (when the settings name one) loaded and passes its availability on.
#pragma once
#include <memory>

#include "framework/ads/AdService.h"
#include "framework/ads/RewardedVideoAd.h"

namespace engine {
class RewardedVideoProvider;
}

namespace ZarvoGames::Ads {

class MediationHandler : public AdService {
 public:
  static constexpr const char* TAG = "MediationHandler";

  MediationHandler(engine::RewardedVideoProvider& sdk, Analytics::ZarvoAnalytics* analytics);
  ~MediationHandler() override;

  // Returns at once; the provider reports its initialisation later (OnInitialized).
  void Init(const AdUnitDetails& adUnits) override;
  void OnInitialized() override;
  void ForceToShowInterstitial(const Callback& onComplete) override;
  bool ShowInterstitial(const Callback& onComplete) override;
  void ShowRewarded(std::string_view placement, RewardedCallback onComplete) override;
  void SetConsent(bool consent) override;
  bool HasRewardedVideo() const override;
  bool HasInterstitial() const override { return false; }

  RewardedVideoAd* GetRewardedVideoAd() const { return rewardedVideoAd.get(); }

 private:
  engine::RewardedVideoProvider& sdk_;
  Analytics::ZarvoAnalytics* analytics_;
  std::unique_ptr<RewardedVideoAd> rewardedVideoAd;
  bool initCalled_ = false;
};

}  // namespace ZarvoGames::Ads
