// The framework's one scene component and the class-wide facade through which game code
// reaches the services. It lives in the first scene, survives scene changes, makes the
// services when it is created, and runs the start-up chain when StartGDPR is called:
// consent -> analytics -> remote configuration (fetched, or 12 s) -> OnRemoteConfigFetched ->
// ads. Without a framework object every request reports "not available" through its result
// or callback.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "framework/analytics/EventParameters.h"
#include "framework/config/RemoteConfigClass.h"

namespace ZarvoGames::Ads {
class AdService;
}
namespace ZarvoGames::Analytics {
class ZarvoAnalytics;
enum class ProgressionStatus;
}  // namespace ZarvoGames::Analytics
namespace ZarvoGames::Config {
class ZarvoRemoteConfig;
}
namespace ZarvoGames::GDPR {
class ConsentPrompt;
class ZarvoGDPRService;
}  // namespace ZarvoGames::GDPR

namespace ZarvoGames::Framework {

struct ZarvoFrameworkSettings;

class ZarvoFramework : public SceneSingleton<ZarvoFramework> {
 public:
  using RewardedCallback = std::function<void(bool watched)>;
  using Callback = std::function<void()>;

  // Scene set-up. Made once each: at the top level when the configuration is ready, and
  // under the framework's object when consent is settled.
  engine::Template objectToInitOnReady;
  engine::Template toolsToGenerateAfterGDPR;
  // How consent is asked for in a consent region (the game's popup).
  std::shared_ptr<GDPR::ConsentPrompt> consentPrompt;
  // No splash screen will start the chain (a scene started on its own): start it at Start.
  bool startChainOnStart = false;

  // A rewarded video became loaded (true) or stopped being loaded (false).
  static inline engine::Event<bool> OnRewardedAvailabilityChanged;
  // Consent is settled (given now, given before, or not needed): the services start. A
  // start-up screen that waits on the consent prompt listens to this.
  static inline engine::Event<> OnConsentSettled;
  // The remote configuration is ready (fetched or timed out); the game scene may load.
  static inline engine::Event<> OnRemoteConfigFetched;
  // Kept for listeners; interstitials are never offered, so it is never raised.
  static inline engine::Event<bool> OnInterstitialAvailabilityChanged;

  // The settings asset (defaults without a framework object).
  static const ZarvoFrameworkSettings& Settings();
  static bool IsConfigFetched();
  static bool IsBannerLoaded();
  static float BannerHeight() { return 0; }

  // Runs the start-up chain; only the first call counts. Outside consent regions (or with
  // consent given) everything up to the remote fetch runs inside this call.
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

  // App events (sent once consent is settled; dropped before).
  static void TrackAppEvent(std::string_view eventName, const Analytics::EventParameters& parameters = {});
  static void TrackAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                            const Analytics::EventParameters& parameters = {});
  static void TrackCommonEvent(std::string_view eventName);
  // The game analytics service's design and progression events.
  static void TrackDesignEvent(std::string_view eventName, float value);
  static void TrackProgressionEvent(Analytics::ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, std::string_view progression03, int score);
  static void OnGameStarted();
  static void OnGameFinished(float score);
  static void OnGameFinished(bool levelComplete, float score);
  static void OnGameFinished(bool levelComplete, float score, const Analytics::EventParameters& eventProperties);

  static Config::RemoteConfigClass RemoteConfig();
  static std::vector<std::string> GetABList();
  static std::string GetCurrentABTestKey();
  static void ForceUserToJoinABTest(const std::string& keyToJoin);
  static void ClearABTest();

  // Calls methodToCall once, duration seconds of game time from now.
  static void InvokeAfter(Callback methodToCall, float duration);

  // The services this framework made (null before it is created).
  GDPR::ZarvoGDPRService* gdprService() const { return gdprService_; }
  Ads::AdService* adsService() const { return adsService_; }
  Analytics::ZarvoAnalytics* analyticsService() const { return analyticsService_; }
  Config::ZarvoRemoteConfig* remoteService() const { return remoteService_; }
  const ZarvoFrameworkSettings& GetSettings() const { return *settings_; }
  bool HasStarted() const { return started_; }
  bool IsConsentSettled() const { return consentSettled_; }

  ZarvoFramework();
  ~ZarvoFramework() override;

  void Init() override;
  void Start() override;

  // Tests: while set, HasRewardedVideo and ShowRewardedVideo ask these instead of the ads
  // service (tests/support/FakeRewardedVideos.h); ResetForTests removes them.
  struct RewardedVideoOverride {
    std::function<bool()> has;
    std::function<void(std::string_view placement, RewardedCallback onComplete)> show;
  };
  static void SetRewardedVideoOverrideForTests(RewardedVideoOverride videos) { rewardedOverride_ = std::move(videos); }

  // Tests: forget the instance, every listener and the video override.
  static void ResetForTests();

 private:
  void RunStartGDPR();
  void SettleConsent();
  void OnRemoteConfigReady();
  engine::Routine InvokeRoutine(Callback methodToCall, float duration);

  std::unique_ptr<ZarvoFrameworkSettings> settings_;
  GDPR::ZarvoGDPRService* gdprService_ = nullptr;
  Ads::AdService* adsService_ = nullptr;
  Analytics::ZarvoAnalytics* analyticsService_ = nullptr;
  Config::ZarvoRemoteConfig* remoteService_ = nullptr;
  bool started_ = false;
  bool consentSettled_ = false;
  bool isConfigFetched_ = false;
  static inline RewardedVideoOverride rewardedOverride_;
};

}  // namespace ZarvoGames::Framework
