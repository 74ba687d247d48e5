/*
 * Gives the current UTC time as the system or fake time plus a bounded offset. File time and Unix
 * seconds are derived from that one sum, so the three forms agree on the offset and on fake mode.
 */
#include "engine/system/WallClock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/system/FileTime.h"

namespace engine {

namespace {

WallClock::TimePoint::duration ToDuration(double seconds) {
  // NaN would pass through the clamp, and infinities count as 0 here too, not as the limit.
  if (!std::isfinite(seconds)) seconds = 0;
  seconds = std::clamp(seconds, -WallClock::kMaxOffsetSeconds, WallClock::kMaxOffsetSeconds);
  return std::chrono::round<WallClock::TimePoint::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

WallClock& WallClock::Current() { return World::Current().Service<WallClock>(); }

WallClock::TimePoint WallClock::Now() const {
  return (fake_ ? fakeTime_ : std::chrono::system_clock::now()) + offset_;
}

int64_t WallClock::NowFileTime() const { return FileTime::FromTimePoint(Now()); }

int64_t WallClock::NowUnixSeconds() const { return FileTime::ToUnixSeconds(NowFileTime()); }

void WallClock::SetOffset(double seconds) { offset_ = ToDuration(seconds); }

void WallClock::AddOffset(double seconds) {
  // Summed as durations, so many small steps keep full precision.
  const auto limit = ToDuration(kMaxOffsetSeconds);
  // Both terms are already within the limit, so their sum is at most 8e9 seconds, which still fits
  // a nanosecond count in int64 before the clamp.
  offset_ = std::clamp(offset_ + ToDuration(seconds), -limit, limit);
}

double WallClock::GetOffset() const { return std::chrono::duration<double>(offset_).count(); }

void WallClock::SetFakeTime(TimePoint t) {
  fakeTime_ = t;
  fake_ = true;
}

void WallClock::SetFakeFileTime(int64_t fileTime) { SetFakeTime(FileTime::ToTimePoint(fileTime)); }

void WallClock::ClearFakeTime() { fake_ = false; }

}  // namespace engine
