// The game's reports of market progress to the game analytics service: a design event and a
// progression event per report, each named by the player's day ("Day3:ActiveProducts:5").
// Nothing is sent before the player's first day is stored.
#pragma once
#include <string>
#include <string_view>

#include "common/SceneSingleton.h"

namespace ZarvoGames {

class EventManager : public SceneSingleton<EventManager> {
 public:
  // description names what is counted ("ActiveProducts"), amount how many there are now.
  void ReportEvent(std::string_view description, int amount);
  // "Day{day}:{description}:{amount}", the design event's name.
  static std::string EventName(int day, std::string_view description, int amount);
};

}  // namespace ZarvoGames
