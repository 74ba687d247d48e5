#include "framework/ZarvoFramework.h"

#include <string>

#include "framework/ZarvoLog.h"

namespace ZarvoGames::Framework {

namespace {
constexpr const char* kTag = "Framework";
}

void ZarvoFramework::StartGDPR() {
  if (gdprStarted_) return;
  gdprStarted_ = true;
  // Listeners run before the flag is set, as they will once the remote fetch is real.
  OnRemoteConfigFetched.Raise();
  isConfigFetched_ = true;
}

void ZarvoFramework::ShowRewardedVideo(std::string_view placement, RewardedCallback onComplete) {
  if (rewardedOverride_.show) return rewardedOverride_.show(placement, std::move(onComplete));
  if (ZarvoLog::GetLogLevel() == ZarvoLogLevel::DEBUG)
    ZarvoLog::Log(kTag, "No rewarded video to show for " + std::string(placement));
  if (onComplete) onComplete(false);
}

bool ZarvoFramework::HasRewardedVideo() { return rewardedOverride_.has ? rewardedOverride_.has() : false; }

bool ZarvoFramework::ShowInterstitial(const Callback& onComplete) {
  if (onComplete) onComplete();
  return false;
}

void ZarvoFramework::ForceToShowInterstitial(const Callback& onComplete) {
  if (onComplete) onComplete();
}

void ZarvoFramework::ResetForTests() {
  SceneSingleton<ZarvoFramework>::ResetForTests();
  OnRewardedAvailabilityChanged.RemoveAll();
  OnRemoteConfigFetched.RemoveAll();
  OnInterstitialAvailabilityChanged.RemoveAll();
  gdprStarted_ = false;
  isConfigFetched_ = false;
  rewardedOverride_ = {};
}

}  // namespace ZarvoGames::Framework
