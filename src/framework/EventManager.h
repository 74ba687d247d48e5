// The game's reports of market progress to the game analytics service. Nothing is sent
// yet: a report is only a debug line.
#pragma once
#include <string_view>

#include "common/SceneSingleton.h"

namespace ZarvoGames::Framework {

class EventManager : public SceneSingleton<EventManager> {
 public:
  // description names what is counted ("ActiveProducts"), amount how many there are now.
  void ReportEvent(std::string_view description, int amount);
};

}  // namespace ZarvoGames::Framework
