/*
 * Routes game and rewarded-video events to the back-end's channels and keeps a persistent game
 * counter in the store. Init opens the two wrappers, which hold their own gates; design and
 * progression events go straight to the sink, so they test initialized_ themselves. The counter
 * lives in the store and moves whether or not Init has run.
 */
#include "framework/analytics/ZarvoAnalytics.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/store/KeyValueStore.h"
#include "framework/core/ZarvoLog.h"

namespace ZarvoGames::Analytics {

ZarvoAnalytics::ZarvoAnalytics(engine::AnalyticsSink& sink, engine::KeyValueStore& store)
    : sink_(sink), store_(store), appEvents_(sink), attribution_(sink) {}

// Only the first call has an effect, so the services start once and a single connect event goes
// out.
void ZarvoAnalytics::Init(bool /*consent*/) {
  if (initialized_) return;
  initialized_ = true;
  appEvents_.Init();
  // The game analytics service and the crash reporter have nothing to set up locally: their
  // events go through the same back-end as the app events.
  Framework::ZarvoLog::Log(TAG, "game analytics started");
  attribution_.Connect();
  Framework::ZarvoLog::Log(TAG, "crash reporter started");
}

// A missing counter reads as 0, so the first call stores 1.
void ZarvoAnalytics::AddGameCount() { store_.SetInt(GameCountKey, store_.GetInt(GameCountKey, 0) + 1); }

void ZarvoAnalytics::OnGameStarted() { AddGameCount(); }

void ZarvoAnalytics::OnGameFinished(bool /*levelComplete*/, float /*score*/, const EventParameters& /*eventProperties*/) {
  // Read only: no service is told about finished games.
  (void)store_.GetInt(GameCountKey, 0);
}

void ZarvoAnalytics::OnRewardedShown(std::string_view placement) {
  appEvents_.LogAppEvent("rewarded_trigger", {{"placement", std::string(placement)}});
}

// The event names are easy to mix up: "rewarded_shown" goes out at completion, while the start of
// a video sends "rewarded_trigger".
void ZarvoAnalytics::OnRewardedComplete(std::string_view placement) {
  appEvents_.LogAppEvent("rewarded_shown", {{"placement", std::string(placement)}});
  AddGameCount();
}

void ZarvoAnalytics::TrackCommonEvent(std::string_view eventName) {
  // The view need not end in a null character, which %s relies on, so the log line prints from a
  // copy.
  const std::string name(eventName);
  engine::Log::Debug("Tracking Common Event : %s", name.c_str());
  appEvents_.LogAppEvent(eventName, {});
  attribution_.TrackCustomEvent(eventName);
}

void ZarvoAnalytics::TrackAppEvent(std::string_view eventName, const EventParameters& parameters) {
  TrackAppEvent(eventName, std::nullopt, parameters);
}

void ZarvoAnalytics::TrackAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                   const EventParameters& parameters) {
  const std::string name(eventName);
  engine::Log::Debug("Tracking App Event : %s", name.c_str());
  appEvents_.LogAppEvent(eventName, valueToSum, parameters);
}

void ZarvoAnalytics::SetConsent(bool /*hasConsent*/) {}

void ZarvoAnalytics::TrackDesignEvent(std::string_view eventName, float value) {
  // This event bypasses the wrappers and their gates, so the check here keeps it from being sent
  // before Init.
  if (!initialized_) return;
  sink_.Track(DesignChannel, eventName, nullptr, static_cast<double>(value));
}

const char* ZarvoAnalytics::StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Start";
}

void ZarvoAnalytics::TrackProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02, std::string_view progression03, int score) {
  if (!initialized_) return;
  std::string name = StatusName(status);
  // Empty parts are left out of the name but keep their place in the parameters: Start with "w1",
  // "" and "l2" gives "Start:w1:l2" and the parts ["w1", "", "l2"].
  for (std::string_view part : {progression01, progression02, progression03})
    if (!part.empty()) name.append(":").append(part);
  nlohmann::json params = {{"status", StatusName(status)},
                           {"parts", {std::string(progression01), std::string(progression02), std::string(progression03)}}};
  sink_.Track(ProgressionChannel, name, params, static_cast<double>(score));
}

}  // namespace ZarvoGames::Analytics
