// The analytics service: starts the app-events, game-analytics, attribution and crash
// services once consent is settled, and sends the framework's own events (rewarded videos,
// A/B tests) and the game's. Before Init nothing is sent: a player who has not given consent
// yet leaves no trace. Sending never fails towards the caller.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/analytics/AppEventsWrapper.h"
#include "framework/analytics/AttributionWrapper.h"
#include "framework/analytics/EventParameters.h"

namespace engine {
class AnalyticsSink;
class KeyValueStore;
}  // namespace engine

namespace ZarvoGames::Analytics {

// The state a progression event reports.
enum class ProgressionStatus { Start, Complete, Fail };

class ZarvoAnalytics : public engine::Object {
 public:
  static constexpr const char* TAG = "ZarvoAnalytics";
  static constexpr const char* GameCountKey = "ZarvoFramework_GameCount";
  static constexpr const char* DesignChannel = "design";
  static constexpr const char* ProgressionChannel = "progression";

  ZarvoAnalytics(engine::AnalyticsSink& sink, engine::KeyValueStore& store);
  ~ZarvoAnalytics() override = default;

  virtual void Init(bool consent);
  bool IsInitialized() const { return initialized_; }
  virtual void OnGameStarted();
  virtual void OnGameFinished(bool levelComplete, float score, const EventParameters& eventProperties);
  // A rewarded video starts showing / has completed (rewarded or failed to play).
  virtual void OnRewardedShown(std::string_view placement);
  virtual void OnRewardedComplete(std::string_view placement);
  virtual void TrackCommonEvent(std::string_view eventName);
  virtual void TrackAppEvent(std::string_view eventName, const EventParameters& parameters);
  virtual void TrackAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                             const EventParameters& parameters);
  virtual void SetConsent(bool hasConsent);
  // The game analytics service's two kinds of event.
  virtual void TrackDesignEvent(std::string_view eventName, float value);
  virtual void TrackProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02, std::string_view progression03, int score);

  static const char* StatusName(ProgressionStatus status);

 private:
  void AddGameCount();

  engine::AnalyticsSink& sink_;
  engine::KeyValueStore& store_;
  AppEventsWrapper appEvents_;
  AttributionWrapper attribution_;
  bool initialized_ = false;
};

}  // namespace ZarvoGames::Analytics
