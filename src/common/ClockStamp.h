// A moment read on two clocks: the wall clock (UTC, which the player can set) and the machine's
// boot-time clock with the boot's identity (which the player cannot). Time measured between two
// stamps of the same boot is the smaller of the two clocks' differences, so a wall clock moved
// forward adds nothing and one moved back takes nothing more than the real time; across a
// reboot only the wall clock is known.
//
// Stored under a key as the wall clock's file-time text (readable by whatever reads the key
// alone), with "<key>.BootId" and "<key>.BootTicks" beside it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace ZarvoGames {

struct ClockStamp {
  int64_t wall = 0;       // UTC file time
  std::string bootId;     // empty: the boot is not known
  int64_t bootTicks = 0;  // 100 ns ticks of the boot-time clock

  // The current world's clocks.
  static ClockStamp Now();

  // Seconds from this stamp to later; negative when a clock was set back.
  double SecondsUntil(const ClockStamp& later) const;
  // The same moment `seconds` on, on both clocks.
  ClockStamp Plus(double seconds) const;
  bool SameBoot(const ClockStamp& other) const { return !bootId.empty() && bootId == other.bootId; }

  // False, leaving out as it was, when the key holds no file time. Boot readings that are
  // missing or unreadable leave the boot unknown.
  static bool Load(const engine::KeyValueStore& store, std::string_view key, ClockStamp& out);
  void Save(engine::KeyValueStore& store, std::string_view key) const;
};

}  // namespace ZarvoGames
