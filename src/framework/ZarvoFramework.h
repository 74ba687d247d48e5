// The framework's one scene component and the class-wide facade through which game code
// reaches the services (ads, consent, remote values). Until the ads service exists no video
// or interstitial is ever available, and every request reports that through its callback.
#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "common/SceneSingleton.h"
#include "engine/core/Event.h"

namespace ZarvoGames::Framework {

class ZarvoFramework : public SceneSingleton<ZarvoFramework> {
 public:
  using RewardedCallback = std::function<void(bool watched)>;
  using Callback = std::function<void()>;

  // A rewarded video became loaded (true) or stopped being loaded (false).
  static inline engine::Event<bool> OnRewardedAvailabilityChanged;
  // The remote configuration is ready (fetched or timed out); the game scene may load.
  static inline engine::Event<> OnRemoteConfigFetched;
  // Kept for listeners; interstitials are never offered, so it is never raised.
  static inline engine::Event<bool> OnInterstitialAvailabilityChanged;

  static bool IsConfigFetched() { return isConfigFetched_; }
  static bool IsBannerLoaded() { return false; }
  static float BannerHeight() { return 0; }

  // Runs the start-up chain. With no consent or remote service yet, consent is settled and the
  // configuration ready at once: OnRemoteConfigFetched is raised inside this call. Only the
  // first call counts.
  static void StartGDPR();

  // Calls onComplete exactly once: true only when the player watched the video to the end.
  // With no video to show that is false, at once.
  static void ShowRewardedVideo(std::string_view placement, RewardedCallback onComplete);
  static bool HasRewardedVideo();
  static bool IsRewardedVideoAvailable() { return HasRewardedVideo(); }

  // No interstitials: the callback runs before the call returns, and the result is false.
  static bool ShowInterstitial(const Callback& onComplete);
  static void ForceToShowInterstitial(const Callback& onComplete);
  static bool HasInterstitial() { return false; }

  // An app event to the analytics back-end: a name, parameters (a JSON object) and a value to
  // sum. Sending never fails towards the caller; with no world nothing is sent.
  static void TrackAppEvent(std::string_view eventName);
  static void TrackAppEvent(std::string_view eventName, const nlohmann::json& parameters);
  static void TrackAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                            const nlohmann::json& parameters);

  // Tests: forget the instance, the flags and every listener.
  static void ResetForTests();

 private:
  static inline bool gdprStarted_ = false;
  static inline bool isConfigFetched_ = false;
};

}  // namespace ZarvoGames::Framework
