#include "framework/ads/RewardedVideoAd.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "framework/analytics/ZarvoAnalytics.h"
#include "framework/core/ZarvoLog.h"

namespace ZarvoGames::Ads {

using Framework::ZarvoLog;

RewardedVideoAd::RewardedVideoAd(std::string mediationName, std::string adUnitId, bool autoFetch,
                                 Analytics::ZarvoAnalytics* analytics)
    : adUnit(std::move(adUnitId)), mediation(std::move(mediationName)), autofetch(autoFetch), analytics_(analytics) {
  Log("Creating an rewarded video for ad unit " + adUnit);
  backoff = ExponentialBackoff::CreateExpBackoff([this] { Fetch(); }, "RewardedVideoAd");
}

RewardedVideoAd::~RewardedVideoAd() = default;

void RewardedVideoAd::Log(std::string_view message) const {
  if (ZarvoLog::GetLogLevel() != Framework::ZarvoLogLevel::DEBUG) return;
  ZarvoLog::Log(TAG, "RewardedVideoAd - Mediation: " + mediation + " - AdUnit: " + adUnit + " - " + std::string(message));
}

void RewardedVideoAd::SetLoaded(bool loaded) {
  if (loaded == _isLoaded) return;
  _isLoaded = loaded;
  OnAvailabilityChanged.Raise(loaded);
}

void RewardedVideoAd::AutoFetch() {
  if (autofetch)
    Fetch();
  else
    Log("AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE");
}

void RewardedVideoAd::Fetch() {
  Log("Fetch");
  SetLoaded(false);
  isFetching = true;
  requestedTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void RewardedVideoAd::Show(std::string_view placementName) {
  placement = placementName;
  Log("Show");
  SetLoaded(false);
  hasReceivedReward = false;
  showPending_ = true;
}

void RewardedVideoAd::OnAdLoadedCallback() {
  adLoadedTime = static_cast<float>(engine::Time::RealtimeSinceStartup()) - requestedTime;
  if (ZarvoLog::GetLogLevel() == Framework::ZarvoLogLevel::DEBUG) {
    char text[64];
    std::snprintf(text, sizeof text, "OnAdLoadedCallback Load Time: %g", adLoadedTime);
    Log(text);
  }
  SetLoaded(true);
  backoff->Reset();
  isFetching = false;
}

void RewardedVideoAd::OnAdFailedCallback(const std::string& error) {
  Log("OnAdFailedCallback, error: " + error);
  isFetching = false;
  if (autofetch) backoff->Start();
  OnAdFailed.Raise();
}

void RewardedVideoAd::OnAdFailedToPlayCallback(const std::string& error) {
  Log("OnAdFailedToPlayCallback, error: " + error);
  Complete(false);
}

void RewardedVideoAd::OnAdExpiredCallback() {
  Log("OnAdExpiredCallback");
  // The expired video can no longer be shown: it does not count as loaded, or the new load
  // below would be skipped and the buttons would offer a video that cannot play.
  SetLoaded(false);
  AutoFetch();
}

void RewardedVideoAd::OnAdReceivedRewardCallback() {
  Log("OnAdReceivedRewardCallback");
  hasReceivedReward = true;
  Complete(true);
}

void RewardedVideoAd::OnAdClosedCallback() {
  Log("OnAdClosedCallback");
  // Closed before its reward: the request is answered now (false) and a new video loads, so
  // no caller waits for ever. After a reward the request has completed already.
  if (showPending_) Complete(false);
}

void RewardedVideoAd::OnShowCallback() {
  if (analytics_) analytics_->OnRewardedShown(placement);
}

void RewardedVideoAd::Complete(bool result) {
  showPending_ = false;
  SetLoaded(false);
  std::vector<CompleteCallback> callbacks;
  callbacks.swap(OnComplete);
  for (CompleteCallback& callback : callbacks)
    if (callback) callback(result);
  AutoFetch();
  hasReceivedReward = false;
  if (analytics_) analytics_->OnRewardedComplete(placement);
}

}  // namespace ZarvoGames::Ads
