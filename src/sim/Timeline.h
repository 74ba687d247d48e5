// What happened in a run, in the order it happened: purchases, levels, evolutions, operators,
// floors, videos and sessions, each at the player's time (play plus time away).
#pragma once
#include <string>
#include <vector>

namespace pressmora::sim {

enum class EventKind { Purchase, Upgrade, Evolution, Level, Operator, Floor, Video, Away, Back };

struct TimelineEvent {
  double time = 0;  // seconds since the first start
  EventKind kind = EventKind::Purchase;
  int floor = -1;   // the floor it concerns; -1: none
  int value = 0;    // the level, tier or floor reached
  std::string what; // the item's name
  double money = 0; // the money after it
};

const char* KindName(EventKind kind);
// "h:mm:ss" (or "m:ss" under an hour).
std::string FormatTime(double seconds);
// One line of the printed timeline.
std::string FormatEvent(const TimelineEvent& e);

}  // namespace pressmora::sim
