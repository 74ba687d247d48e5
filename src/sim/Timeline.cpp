/*
 * Turns timeline events into printable text without keeping any state. FormatEvent words the event
 * by its kind, then joins it with the clock from FormatTime, the label from KindName and the
 * shortened money into one line of aligned columns.
 */
#include "sim/Timeline.h"

#include <cmath>
#include <cstdio>

#include "common/ZarvoExtensionMethods.h"

namespace pressmora::sim {

const char* KindName(EventKind kind) {
  switch (kind) {
    case EventKind::Purchase: return "purchase";
    case EventKind::Upgrade: return "upgrade";
    case EventKind::Evolution: return "evolution";
    case EventKind::Level: return "level";
    case EventKind::Operator: return "operator";
    case EventKind::Floor: return "floor";
    case EventKind::Video: return "video";
    case EventKind::Away: return "away";
    case EventKind::Back: return "back";
  }
  return "?";
}

std::string FormatTime(double seconds) {
  // The small addition keeps rounding error in a sum of frame times from costing a second:
  // 59.9999999999 shows as 1:00, not 0:59.
  const long long s = static_cast<long long>(std::floor(seconds + 1e-9));
  char buf[32];
  // For example, 3725 seconds give 1:02:05 and 125 seconds give 2:05.
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
  return buf;
}

std::string FormatEvent(const TimelineEvent& e) {
  // An item name too long for the buffer is cut by snprintf, not written past its end.
  char buf[160];
  const std::string money = ZarvoGames::ZarvoExtensionMethods::AbbrivateNum(e.money);
  const char* what = e.what.c_str();
  switch (e.kind) {
    case EventKind::Purchase:
      std::snprintf(buf, sizeof buf, "buys %s (floor %d)", what, e.floor);
      break;
    case EventKind::Upgrade:
      std::snprintf(buf, sizeof buf, "%s to level %d (floor %d)", what, e.value, e.floor);
      break;
    case EventKind::Evolution:
      std::snprintf(buf, sizeof buf, "%s evolves to tier %d (floor %d)", what, e.value, e.floor);
      break;
    case EventKind::Level:
      std::snprintf(buf, sizeof buf, "LEVEL %d", e.value);
      break;
    case EventKind::Operator:
      std::snprintf(buf, sizeof buf, "hires the operator of floor %d", e.floor);
      break;
    case EventKind::Floor:
      std::snprintf(buf, sizeof buf, "unlocks floor %d", e.floor);
      break;
    case EventKind::Video:
      std::snprintf(buf, sizeof buf, "watches a video (%s)", what);
      break;
    case EventKind::Away:
      std::snprintf(buf, sizeof buf, "leaves for %s", what);
      break;
    case EventKind::Back:
      std::snprintf(buf, sizeof buf, "comes back");
      break;
  }
  char line[240];
  // The fixed widths keep the money in one column as long as the event's text has at most 48
  // characters.
  std::snprintf(line, sizeof line, "%9s  %-10s %-48s $%s", FormatTime(e.time).c_str(), KindName(e.kind), buf,
                money.c_str());
  return line;
}

}  // namespace pressmora::sim
