/*
 * Keeps one moment in the key-value store under a single key and measures the time away as the
 * span from that moment to a fresh reading.
 */
#include "model/bonus/OfflineTimer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/FileTime.h"

namespace ZarvoGames::Bonus {

ClockStamp OfflineTimer::Stamp() {
  // Starting from now makes a missing entry count as no absence.
  ClockStamp stamp = ClockStamp::Now();
  ClockStamp::Load(engine::World::Current().Service<engine::KeyValueStore>(), TimestampKey, stamp);
  return stamp;
}

engine::WallClock::TimePoint OfflineTimer::Timestamp() { return engine::FileTime::ToTimePoint(Stamp().wall); }

double OfflineTimer::ElapsedSeconds() { return std::max(0.0, Stamp().SecondsUntil(ClockStamp::Now())); }

void OfflineTimer::SetTimestamp() {
  ClockStamp::Now().Save(engine::World::Current().Service<engine::KeyValueStore>(), TimestampKey);
}

}  // namespace ZarvoGames::Bonus
