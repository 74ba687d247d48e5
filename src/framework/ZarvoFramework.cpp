/*
 * Builds the services when the framework object is initialised, then drives the start-up chain by
 * callbacks. RunStartGDPR hands SettleConsent to the consent service, SettleConsent hands
 * OnRemoteConfigReady to the remote configuration, and that last step starts the ads; each step
 * has a flag that turns later calls away. Static methods that need a service find the instance on
 * each call and fall back to a default result, an immediate callback or no action. Init has to run
 * before the chain, since it fills the service pointers the steps use.
 */
#include "framework/ZarvoFramework.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/FrameworkResources.h"
#include "framework/ZarvoFrameworkSettings.h"
#include "framework/ZarvoServiceLocator.h"
#include "framework/ZarvoServices.h"
#include "framework/ads/AdService.h"
#include "framework/ads/ExponentialBackoff.h"
#include "framework/analytics/ZarvoAnalytics.h"
#include "framework/config/ABHandler.h"
#include "framework/config/ZarvoRemoteConfig.h"
#include "framework/core/ZarvoLog.h"
#include "framework/gdpr/ConsentPrompt.h"
#include "framework/gdpr/ZarvoGDPRService.h"

namespace ZarvoGames::Framework {

namespace {

// What the facade answers without a framework object.
const ZarvoFrameworkSettings& DefaultSettings() {
  // A function-local static lives until the program ends, so the reference that Settings returns
  // stays valid without a framework object.
  static const ZarvoFrameworkSettings defaults;
  return defaults;
}

Analytics::ZarvoAnalytics* AnalyticsOrNull() {
  ZarvoFramework* f = ZarvoFramework::Instance();
  return f ? f->analyticsService() : nullptr;
}

Config::ZarvoRemoteConfig* RemoteOrNull() {
  ZarvoFramework* f = ZarvoFramework::Instance();
  return f ? f->remoteService() : nullptr;
}

}  // namespace

// Defined here, where ZarvoFrameworkSettings is complete: the unique_ptr member cannot delete a
// type that is only declared, as it is in the header.
ZarvoFramework::ZarvoFramework() = default;
ZarvoFramework::~ZarvoFramework() = default;

void ZarvoFramework::Init() {
  gameObject()->AddComponent<Ads::ExponentialBackoff>();
  // Takes a copy, so a later Set on FrameworkResources does not change the settings of a framework
  // that already exists.
  settings_ = std::make_unique<ZarvoFrameworkSettings>(world().Service<FrameworkResources>().Get());
  // The command line's debug level opens the framework's debug lines too.
  ZarvoLogLevel level = settings_->GetLogLevel();
  if (engine::Log::GetLevel() == engine::LogLevel::Debug) level = ZarvoLogLevel::DEBUG;
  ZarvoLog::SetLogLevel(level);
  ZarvoServiceLocator::Locate(world(), *settings_);
  // The lookups follow Locate, which receives the settings. The pointers are not owned here and
  // may be null, so the later steps test them before use.
  gdprService_ = ZarvoServices::GetService<GDPR::ZarvoGDPRService>();
  adsService_ = ZarvoServices::GetService<Ads::AdService>();
  analyticsService_ = ZarvoServices::GetService<Analytics::ZarvoAnalytics>();
  remoteService_ = ZarvoServices::GetService<Config::ZarvoRemoteConfig>();
  Listen(Config::ABHandler::OnABTestJoined,
         [](const std::string& test) { TrackAppEvent("JoinABTestPanel", {{test, true}}); });
  if (adsService_)
    Listen(adsService_->OnRewardedAvailabilityChanged, [](bool available) { OnRewardedAvailabilityChanged.Raise(available); });
}

void ZarvoFramework::Start() {
  if (startChainOnStart) RunStartGDPR();
}

const ZarvoFrameworkSettings& ZarvoFramework::Settings() {
  ZarvoFramework* f = Instance();
  // settings_ is null until Init has run, so an instance that exists but is not initialised also
  // answers with the defaults.
  return f && f->settings_ ? *f->settings_ : DefaultSettings();
}

bool ZarvoFramework::IsConfigFetched() {
  ZarvoFramework* f = Instance();
  return f && f->isConfigFetched_;
}

bool ZarvoFramework::IsBannerLoaded() { return Ads::AdService::IsBannerLoaded(); }

void ZarvoFramework::StartGDPR() {
  if (ZarvoFramework* f = Instance()) f->RunStartGDPR();
}

void ZarvoFramework::RunStartGDPR() {
  // Without a consent service the chain does not begin and started_ stays false.
  if (started_ || !gdprService_) return;
  started_ = true;
  // The prompt is passed as a raw pointer; consentPrompt keeps its ownership and has to stay set
  // while the service may still use it.
  gdprService_->Init([this] { SettleConsent(); }, consentPrompt.get());
}

void ZarvoFramework::SettleConsent() {
  if (consentSettled_) return;
  consentSettled_ = true;
  if (toolsToGenerateAfterGDPR) world().Instantiate(toolsToGenerateAfterGDPR, transform());
  // Analytics is initialised before the event below, so listeners that track something on settled
  // consent reach a service that has been started.
  if (analyticsService_) analyticsService_->Init(true);
  OnConsentSettled.Raise();
  // Without a remote service the chain goes straight on, so listeners waiting for the
  // configuration are still called.
  if (remoteService_)
    remoteService_->Init(true, [this] { OnRemoteConfigReady(); });
  else
    OnRemoteConfigReady();
}

void ZarvoFramework::OnRemoteConfigReady() {
  if (isConfigFetched_) return;
  // It joins the scenes that stay: the one built now may be the splash, which goes.
  if (objectToInitOnReady) world().Scenes().DontDestroyOnLoad(world().Instantiate(objectToInitOnReady));
  // Listeners run before the flag is set and before the ads start.
  OnRemoteConfigFetched.Raise();
  isConfigFetched_ = true;
  if (adsService_) {
    // Ads come last in the chain: consent is settled by now, and the listeners above have already
    // run.
    adsService_->Init(settings_->AdUnitDetails);
    adsService_->SetConsent(true);
  }
}

void ZarvoFramework::ShowRewardedVideo(std::string_view placement, RewardedCallback onComplete) {
  // Checked before the instance, so tests can supply videos without a framework object. Every
  // branch returns or is the last one, so the callback is moved from only once.
  if (rewardedOverride_.show) return rewardedOverride_.show(placement, std::move(onComplete));
  ZarvoFramework* f = Instance();
  if (!f || !f->adsService_) {
    ZarvoLog::Log("ZarvoFramework", "No rewarded video to show for " + std::string(placement));
    if (onComplete) onComplete(false);
    return;
  }
  f->adsService_->ShowRewarded(placement, std::move(onComplete));
}

bool ZarvoFramework::HasRewardedVideo() {
  if (rewardedOverride_.has) return rewardedOverride_.has();
  ZarvoFramework* f = Instance();
  return f && f->adsService_ && f->adsService_->HasRewardedVideo();
}

bool ZarvoFramework::ShowInterstitial(const Callback& onComplete) {
  ZarvoFramework* f = Instance();
  if (f && f->adsService_) return f->adsService_->ShowInterstitial(onComplete);
  // With no service to run the callback, it runs here, so a caller that continues from it is not
  // left waiting.
  if (onComplete) onComplete();
  return false;
}

void ZarvoFramework::ForceToShowInterstitial(const Callback& onComplete) {
  ZarvoFramework* f = Instance();
  if (f && f->adsService_) {
    f->adsService_->ForceToShowInterstitial(onComplete);
    return;
  }
  if (onComplete) onComplete();
}

// This and the tracking calls below are dropped silently when there is no framework object or no
// analytics service.
void ZarvoFramework::TrackAppEvent(std::string_view eventName, const Analytics::EventParameters& parameters) {
  if (Analytics::ZarvoAnalytics* a = AnalyticsOrNull()) a->TrackAppEvent(eventName, parameters);
}

void ZarvoFramework::TrackAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                   const Analytics::EventParameters& parameters) {
  if (Analytics::ZarvoAnalytics* a = AnalyticsOrNull()) a->TrackAppEvent(eventName, valueToSum, parameters);
}

void ZarvoFramework::TrackCommonEvent(std::string_view eventName) {
  if (Analytics::ZarvoAnalytics* a = AnalyticsOrNull()) a->TrackCommonEvent(eventName);
}

void ZarvoFramework::TrackDesignEvent(std::string_view eventName, float value) {
  if (Analytics::ZarvoAnalytics* a = AnalyticsOrNull()) a->TrackDesignEvent(eventName, value);
}

void ZarvoFramework::TrackProgressionEvent(Analytics::ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02, std::string_view progression03, int score) {
  if (Analytics::ZarvoAnalytics* a = AnalyticsOrNull())
    a->TrackProgressionEvent(status, progression01, progression02, progression03, score);
}

void ZarvoFramework::OnGameStarted() {
  if (Analytics::ZarvoAnalytics* a = AnalyticsOrNull()) a->OnGameStarted();
}

// A score alone counts as a completed level. Both short forms end in the three-argument overload,
// the only one that talks to analytics.
void ZarvoFramework::OnGameFinished(float score) { OnGameFinished(true, score, {}); }

void ZarvoFramework::OnGameFinished(bool levelComplete, float score) { OnGameFinished(levelComplete, score, {}); }

void ZarvoFramework::OnGameFinished(bool levelComplete, float score, const Analytics::EventParameters& eventProperties) {
  if (Analytics::ZarvoAnalytics* a = AnalyticsOrNull()) a->OnGameFinished(levelComplete, score, eventProperties);
}

Config::RemoteConfigClass ZarvoFramework::RemoteConfig() {
  Config::ZarvoRemoteConfig* r = RemoteOrNull();
  // Returned by value: without a remote service the caller gets a default-constructed
  // configuration.
  return r ? r->RemoteConfig() : Config::RemoteConfigClass{};
}

std::vector<std::string> ZarvoFramework::GetABList() {
  Config::ZarvoRemoteConfig* r = RemoteOrNull();
  return r ? r->GetABList() : std::vector<std::string>{};
}

// Asks ABHandler directly, as ClearABTest does, so neither needs a framework object.
std::string ZarvoFramework::GetCurrentABTestKey() { return Config::ABHandler::GetCrrentABTestKey(); }

void ZarvoFramework::ForceUserToJoinABTest(const std::string& keyToJoin) {
  if (Config::ZarvoRemoteConfig* r = RemoteOrNull()) r->ForceUserToJoinABTest(keyToJoin);
}

void ZarvoFramework::ClearABTest() { Config::ABHandler::ClearABTest(); }

void ZarvoFramework::InvokeAfter(Callback methodToCall, float duration) {
  ZarvoFramework* f = Instance();
  // Unlike the ad requests, a call without an instance does not run its callback; it is logged and
  // lost.
  if (!f) {
    engine::Log::Error("ZarvoFramework: no framework object to wait on; a timed call is dropped");
    return;
  }
  // The routine is started on the framework object, so the wait belongs to that object and not to
  // the caller's.
  f->StartRoutine(f->InvokeRoutine(std::move(methodToCall), duration));
}

// The callback is taken by value because the coroutine outlives the InvokeAfter call; its frame
// keeps its own copy until the wait is over, where a reference would dangle.
engine::Routine ZarvoFramework::InvokeRoutine(Callback methodToCall, float duration) {
  co_await engine::WaitForSeconds(duration);
  if (methodToCall) methodToCall();
}

void ZarvoFramework::ResetForTests() {
  // Forgetting the instance is not enough: the events and the override are static and would carry
  // listeners from one test into the next.
  SceneSingleton<ZarvoFramework>::ResetForTests();
  OnRewardedAvailabilityChanged.RemoveAll();
  OnRemoteConfigFetched.RemoveAll();
  OnConsentSettled.RemoveAll();
  OnInterstitialAvailabilityChanged.RemoveAll();
  rewardedOverride_ = {};
}

}  // namespace ZarvoGames::Framework
