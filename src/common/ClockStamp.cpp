#include "common/ClockStamp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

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

// What the platform gives as a boot id: none, or a UUID's text.
bool IsBootIdText(std::string_view s) {
  if (s.empty()) return true;
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsFileTimeText(const std::string& s) {
  int64_t ticks = 0;
  return engine::FileTime::Parse(s, ticks);
}

// A stored row of the stamp that the game could not have written is kept aside before the
// sound one goes over it.
void KeepAsideUnless(engine::KeyValueStore& store, const std::string& key, bool (*sound)(const std::string&)) {
  if (store.HasKey(key) && !sound(store.GetString(key))) store.KeepAside(key, "not what the game writes there");
}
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
  KeepAsideUnless(store, std::string(key), IsFileTimeText);
  KeepAsideUnless(store, Beside(key, kBootId), [](const std::string& s) { return IsBootIdText(s); });
  KeepAsideUnless(store, Beside(key, kBootTicks), IsFileTimeText);
  // An empty boot id is what a platform without one leaves; a real one goes over it only after
  // a copy, as it could as well be a damaged row.
  const std::string idKey = Beside(key, kBootId);
  if (!bootId.empty() && store.HasKey(idKey) && store.GetString(idKey).empty())
    store.KeepAside(idKey, "an empty boot id, now the boot's own");
  store.SetString(key, engine::FileTime::Format(wall));
  store.SetString(Beside(key, kBootId), bootId);
  store.SetString(Beside(key, kBootTicks), engine::FileTime::Format(bootTicks));
}

}  // namespace ZarvoGames
