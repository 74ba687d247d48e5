// The install-attribution service: a connection at start-up and custom events, on the
// "attribution" channel. The service's key is a setting that only the back-end's upload
// carries (in a header): it is never part of an event or a log line.
#pragma once
#include <string_view>

namespace engine {
class AnalyticsSink;
}

namespace ZarvoGames::Analytics {

class AttributionWrapper {
 public:
  static constexpr const char* Channel = "attribution";

  explicit AttributionWrapper(engine::AnalyticsSink& sink) : sink_(sink) {}

  void Connect();
  bool IsConnected() const { return connected_; }
  // Dropped before Connect.
  void TrackCustomEvent(std::string_view eventName);

 private:
  engine::AnalyticsSink& sink_;
  bool connected_ = false;
};

}  // namespace ZarvoGames::Analytics
