#include "framework/ZarvoFramework.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/services/Backends.h"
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
  if (ZarvoLog::GetLogLevel() == ZarvoLogLevel::DEBUG)
    ZarvoLog::Log(kTag, "No rewarded video to show for " + std::string(placement));
  if (onComplete) onComplete(false);
}

bool ZarvoFramework::HasRewardedVideo() { return false; }

bool ZarvoFramework::ShowInterstitial(const Callback& onComplete) {
  if (onComplete) onComplete();
  return false;
}

void ZarvoFramework::ForceToShowInterstitial(const Callback& onComplete) {
  if (onComplete) onComplete();
}

void ZarvoFramework::TrackAppEvent(std::string_view eventName) { TrackAppEvent(eventName, std::nullopt, nullptr); }

void ZarvoFramework::TrackAppEvent(std::string_view eventName, const nlohmann::json& parameters) {
  TrackAppEvent(eventName, std::nullopt, parameters);
}

void ZarvoFramework::TrackAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                   const nlohmann::json& parameters) {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return;
  std::optional<double> value;
  if (valueToSum) value = *valueToSum;
  w->Service<engine::Backends>().Analytics().Track("app", eventName, parameters, value);
}

void ZarvoFramework::ResetForTests() {
  SceneSingleton<ZarvoFramework>::ResetForTests();
  OnRewardedAvailabilityChanged.RemoveAll();
  OnRemoteConfigFetched.RemoveAll();
  OnInterstitialAvailabilityChanged.RemoveAll();
  gdprStarted_ = false;
  isConfigFetched_ = false;
}

}  // namespace ZarvoGames::Framework
