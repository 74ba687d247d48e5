// The app-events service: named events with string-keyed parameters and an optional summed
// value, on the "app" channel of the analytics back-end. Nothing is recorded before Init: the
// service starts only once the player's consent is settled.
#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/analytics/EventParameters.h"

namespace engine {
class AnalyticsSink;
}

namespace ZarvoGames::Analytics {

class AppEventsWrapper {
 public:
  static constexpr const char* Channel = "app";

  explicit AppEventsWrapper(engine::AnalyticsSink& sink) : sink_(sink) {}

  void Init();
  bool IsActivated() const { return activated_; }
  void LogAppEvent(std::string_view key, const EventParameters& parameters);
  void LogAppEvent(std::string_view key, std::optional<float> valueToSum, const EventParameters& parameters);

  // The parameters as a JSON object (null when there are none).
  static nlohmann::json ToJson(const EventParameters& parameters);

 private:
  engine::AnalyticsSink& sink_;
  bool activated_ = false;
};

}  // namespace ZarvoGames::Analytics
