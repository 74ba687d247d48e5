#include "common/ClockStamp.h"

#include <algorithm>
#include <cmath>

#include "engine/store/KeyValueStore.h"
#include "engine/system/BootClock.h"
#include "engine/system/FileTime.h"
#include "engine/system/WallClock.h"

namespace ZarvoGames {

namespace {
std::string Beside(std::string_view key, const char* what) { return std::string(key) + what; }
constexpr const char* kBootId = ".BootId";
constexpr const char* kBootTicks = ".BootTicks";
constexpr double kMaxSeconds = 4e9;  // far beyond any wait, far from int64's end in ticks
}  // namespace

ClockStamp ClockStamp::Now() {
  const engine::BootClock& boot = engine::BootClock::Current();
  return {engine::WallClock::Current().NowFileTime(), boot.BootId(), boot.NowTicks()};
}

double ClockStamp::SecondsUntil(const ClockStamp& later) const {
  const double wallSeconds = engine::FileTime::SecondsBetween(wall, later.wall);
  if (!SameBoot(later)) return wallSeconds;
  const double bootSeconds = static_cast<double>(later.bootTicks - bootTicks) / engine::BootClock::kTicksPerSecond;
  return std::min(wallSeconds, bootSeconds);
}

ClockStamp ClockStamp::Plus(double seconds) const {
  if (!std::isfinite(seconds)) seconds = 0;
  const auto ticks = static_cast<int64_t>(std::clamp(seconds, -kMaxSeconds, kMaxSeconds) * engine::FileTime::kTicksPerSecond);
  return {wall + ticks, bootId, bootTicks + ticks};
}

bool ClockStamp::Load(const engine::KeyValueStore& store, std::string_view key, ClockStamp& out) {
  int64_t wall = 0;
  if (!engine::FileTime::Parse(store.GetString(key), wall)) return false;
  ClockStamp read{wall, store.GetString(Beside(key, kBootId)), 0};
  if (!engine::FileTime::Parse(store.GetString(Beside(key, kBootTicks)), read.bootTicks)) read.bootId.clear();
  out = std::move(read);
  return true;
}

void ClockStamp::Save(engine::KeyValueStore& store, std::string_view key) const {
  store.SetString(key, engine::FileTime::Format(wall));
  store.SetString(Beside(key, kBootId), bootId);
  store.SetString(Beside(key, kBootTicks), engine::FileTime::Format(bootTicks));
}

}  // namespace ZarvoGames
