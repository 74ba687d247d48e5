// File time: a signed 64-bit count of 100 ns intervals since 1601-01-01 00:00 UTC. Saved time
// stamps use it, as decimal text, so they stay readable by every tool and never lose precision.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time in UTC (proleptic Gregorian).
struct UtcDateTime {
  int year = 1601;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ticks = 0;      // 100 ns units within the second
  int dayOfYear = 1;  // 1..366
};

class FileTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  static constexpr int64_t kUnixEpoch = 116'444'736'000'000'000;  // 1970-01-01 00:00 UTC

  // Whole Unix seconds. Exact both ways; ToUnixSeconds rounds down. Saturates at the int64 limits.
  static int64_t FromUnixSeconds(int64_t seconds);
  static int64_t ToUnixSeconds(int64_t fileTime);

  // File time -> time point -> file time is exact (for clocks counting in 100 ns or finer);
  // a time point is rounded down to 100 ns. Outside the clock's range (about 1678 to 2262 for a
  // nanosecond clock) ToTimePoint saturates at the clock's minimum or maximum.
  static int64_t FromTimePoint(TimePoint t);
  static TimePoint ToTimePoint(int64_t fileTime);

  // to - from in seconds (elapsed time), without overflow.
  static double SecondsBetween(int64_t from, int64_t to);

  // Calendar conversions. FromUtc accepts out-of-range fields and carries them over
  // (day 32 of January is 1 February, hour 24 is the next day).
  static int64_t FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static UtcDateTime ToUtc(int64_t fileTime);

  // Decimal text as saved: an optional '-' and digits, nothing else. False on any other text or
  // a value outside int64; out is left unchanged then.
  static bool Parse(std::string_view text, int64_t& out);
  static std::string Format(int64_t fileTime);
};

}  // namespace engine
