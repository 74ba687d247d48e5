/*
 * Repeated Connect calls send a single connect event, because the flag that opens the gate for
 * custom events is set first.
 */
#include "framework/analytics/AttributionWrapper.h"

#include "engine/services/AnalyticsSink.h"

namespace ZarvoGames::Analytics {

void AttributionWrapper::Connect() {
  if (connected_) return;
  connected_ = true;
  sink_.Track(Channel, "connect");
}

void AttributionWrapper::TrackCustomEvent(std::string_view eventName) {
  if (connected_) sink_.Track(Channel, eventName);
}

}  // namespace ZarvoGames::Analytics
