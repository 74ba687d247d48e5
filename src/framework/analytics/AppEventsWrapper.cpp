#include "framework/analytics/AppEventsWrapper.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsSink.h"
#include "framework/core/ZarvoLog.h"

namespace ZarvoGames::Analytics {

void AppEventsWrapper::Init() {
  // The local service is ready at once; a remote one would report back before activation.
  activated_ = true;
  Framework::ZarvoLog::Log("AppEventsWrapper", "activated");
}

void AppEventsWrapper::LogAppEvent(std::string_view key, const EventParameters& parameters) {
  LogAppEvent(key, std::nullopt, parameters);
}

void AppEventsWrapper::LogAppEvent(std::string_view key, std::optional<float> valueToSum,
                                   const EventParameters& parameters) {
  if (!activated_) {
    Framework::ZarvoLog::Log("AppEventsWrapper", "not started, dropped " + std::string(key));
    return;
  }
  std::optional<double> value;
  if (valueToSum) value = *valueToSum;
  sink_.Track(Channel, key, ToJson(parameters), value);
}

nlohmann::json AppEventsWrapper::ToJson(const EventParameters& parameters) {
  if (parameters.empty()) return nullptr;
  nlohmann::json out = nlohmann::json::object();
  for (const auto& entry : parameters) {
    const auto& name = entry.first;  // a variable, not a binding: clang 14 cannot capture those
    std::visit([&out, &name](const auto& v) { out[name] = v; }, entry.second);
  }
  return out;
}

}  // namespace ZarvoGames::Analytics
