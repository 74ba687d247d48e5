// Where analytics events go: a named event on a channel (the kind of service it is meant
// for, such as app events, design or progression events, attribution), with parameters (a
// JSON object, or null for none) and an optional value (a sum or a score). Sending never
// fails towards the caller.
#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Track(std::string_view channel, std::string_view name, const nlohmann::json& params,
                     std::optional<double> value) = 0;
  void Track(std::string_view channel, std::string_view name) { Track(channel, name, nullptr, std::nullopt); }
  void Track(std::string_view channel, std::string_view name, const nlohmann::json& params) {
    Track(channel, name, params, std::nullopt);
  }
};

}  // namespace engine
