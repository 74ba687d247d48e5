// An analytics sink that keeps every event it is given, for tests that check what the game
// reports. Install it in the world's back-ends before the framework is made.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsSink.h"

namespace test_support {

struct RecordedEvent {
  std::string channel;
  std::string name;
  nlohmann::json params;
  std::optional<double> value;
};

class RecordingAnalytics : public engine::AnalyticsSink {
 public:
  explicit RecordingAnalytics(std::vector<RecordedEvent>& out) : out_(out) {}
  void Track(std::string_view channel, std::string_view name, const nlohmann::json& params,
             std::optional<double> value) override {
    out_.push_back({std::string(channel), std::string(name), params, value});
  }

 private:
  std::vector<RecordedEvent>& out_;
};

}  // namespace test_support
