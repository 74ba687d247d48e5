/*
 * Writes a reported name and amount to the debug log.
 */
#include "framework/EventManager.h"

#include <string>

#include "engine/core/Log.h"

namespace ZarvoGames::Framework {

void EventManager::ReportEvent(std::string_view description, int amount) {
  // %s needs a terminating null, which a string_view does not promise.
  const std::string text(description);
  engine::Log::Debug("EventManager: %s:%d", text.c_str(), amount);
}

}  // namespace ZarvoGames::Framework
