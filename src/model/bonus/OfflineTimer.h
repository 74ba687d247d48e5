// When the game was last left, and how long ago that was. The moment is stored on both clocks
// (ClockStamp), so moving the phone's clock forward while away buys nothing within one boot.
#pragma once

#include "common/ClockStamp.h"
#include "engine/system/WallClock.h"

namespace ZarvoGames::Bonus {

class OfflineTimer {
 public:
  static constexpr const char* TimestampKey = "Timestamp";

  // The stored moment on the wall clock; now when none is stored.
  static engine::WallClock::TimePoint Timestamp();
  // The stored moment on both clocks; now when none is stored.
  static ClockStamp Stamp();
  // Seconds since the stored moment, never below 0 (a clock set back reads 0).
  static double ElapsedSeconds();
  // Stores now.
  static void SetTimestamp();
};

}  // namespace ZarvoGames::Bonus
