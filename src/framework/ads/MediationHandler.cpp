/*
 * Connects the framework's ad calls to the rewarded-video provider. Init starts the provider,
 * whose report leads to OnInitialized, and only there is the rewarded unit created. Until then,
 * and whenever no video is loaded, ShowRewarded answers false at once.
 */
#include "framework/ads/MediationHandler.h"

#include "engine/services/RewardedVideoProvider.h"
#include "framework/ads/MediationRewarded.h"
#include "framework/core/ZarvoLog.h"

namespace ZarvoGames::Ads {

using Framework::ZarvoLog;

MediationHandler::MediationHandler(engine::RewardedVideoProvider& sdk, Analytics::ZarvoAnalytics* analytics)
    : sdk_(sdk), analytics_(analytics) {}

MediationHandler::~MediationHandler() = default;

void MediationHandler::Init(const AdUnitDetails& adUnits) {
  if (initCalled_) return;
  initCalled_ = true;
  // Kept for OnInitialized, because the provider itself is started with the banner unit.
  rewardedVideoAdUnit = adUnits.RewardedVideoAdUnit;
  // Added before Initialize, so a report made during that call is heard too.
  sdk_.GetEvents().Initialized.Add([this](const std::string&) { OnInitialized(); }, GetLife());
  sdk_.Initialize(adUnits.BannerAdUnit);
}

void MediationHandler::OnInitialized() {
  // A second report would otherwise replace the rewarded unit, along with any callbacks waiting in
  // it.
  if (isSdkInitialized) return;
  isSdkInitialized = true;
  ZarvoLog::Log(TAG, "initialised");
  if (rewardedVideoAdUnit.empty()) return;
  rewardedVideoAd = std::make_unique<MediationRewarded>(sdk_, rewardedVideoAdUnit, true, analytics_);
  rewardedVideoAd->OnAvailabilityChanged.Add([this](bool available) { OnRewardedAvailabilityChanged.Raise(available); },
                                             GetLife());
}

// Nothing is shown, but the callback still runs so that the caller's flow continues.
void MediationHandler::ForceToShowInterstitial(const Callback& onComplete) {
  if (onComplete) onComplete();
}

bool MediationHandler::ShowInterstitial(const Callback& onComplete) {
  if (onComplete) onComplete();
  return false;
}

void MediationHandler::ShowRewarded(std::string_view placement, RewardedCallback onComplete) {
  if (!rewardedVideoAd) {
    ZarvoLog::Log(TAG, "No registered rewarded video ad unit.");
    if (onComplete) onComplete(false);
    return;
  }
  if (!rewardedVideoAd->IsLoaded()) {
    ZarvoLog::Log(TAG, "Rewarded video ad is not loaded yet.");
    if (onComplete) onComplete(false);
    return;
  }
  ZarvoLog::Log(TAG, "Displaying a rewarded video ad ...");
  // Queued before Show, so a completion raised during that call already finds it.
  rewardedVideoAd->OnComplete.push_back(std::move(onComplete));
  rewardedVideoAd->Show(placement);
}

void MediationHandler::SetConsent(bool consent) { sdk_.SetConsent(consent); }

bool MediationHandler::HasRewardedVideo() const { return rewardedVideoAd && rewardedVideoAd->IsLoaded(); }

}  // namespace ZarvoGames::Ads
