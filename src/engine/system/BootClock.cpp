/*
 * Tells which boot this is and how long it has run: the boot id is read once at construction, the
 * ticks anew on each unfaked call, and the offset is added to real and fake ticks alike.
 */
#include "engine/system/BootClock.h"

#include <time.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/World.h"

namespace engine {

namespace {
constexpr double kMaxOffsetSeconds = 4e9;  // as the wall clock's: sums stay far from overflow
}

BootClock::BootClock() : bootId_(ReadSystemBootId()) {}

BootClock& BootClock::Current() { return World::Current().Service<BootClock>(); }

std::string BootClock::ReadSystemBootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id;
  if (!(in >> id)) return {};
  return id;
}

int64_t BootClock::ReadSystemTicks() {
  timespec ts{};
#if defined(CLOCK_BOOTTIME)
  // The monotonic clock is the fallback when the kernel refuses the boot-time one; on Linux it
  // leaves out time spent suspended.
  if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0 && clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return 0;
#else
  if (clock_gettime(CLOCK_MONOTONIC, &ts) != 0) return 0;
#endif
  return static_cast<int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec / 100;
}

int64_t BootClock::NowTicks() const { return (fake_ ? fakeTicks_ : ReadSystemTicks()) + offsetTicks_; }

void BootClock::AddOffset(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  const double limit = kMaxOffsetSeconds * kTicksPerSecond;
  const double next = static_cast<double>(offsetTicks_) + seconds * kTicksPerSecond;
  // Capped while still a double: the limit is 4e16 ticks, well inside int64, so the cast cannot
  // overflow.
  offsetTicks_ = static_cast<int64_t>(std::min(next, limit));
}

void BootClock::SetFake(std::string bootId, int64_t ticks) {
  fakeId_ = std::move(bootId);
  fakeTicks_ = ticks;
  fake_ = true;
}

}  // namespace engine
