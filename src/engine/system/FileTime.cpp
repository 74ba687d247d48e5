/*
 * Converts file times to and from Unix seconds, clock time points, calendar dates and decimal
 * text. Calendar work goes through a count of days since 1970, which is shifted by kUnixEpochDays
 * to reach the 1601 epoch. Divisions that must handle times before an epoch round down instead of
 * toward zero.
 */
#include "engine/system/FileTime.h"

#include <charconv>
#include <limits>

namespace engine {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, FileTime::kTicksPerSecond>>;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  // Addition overflows only when both operands have the same sign, so the sign of b tells which
  // limit was passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
  return r;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? kMin : kMax;
  return r;
}

// Plain division truncates toward zero: -1 / 10 is 0, while this gives -1, which keeps the
// remainder from going negative.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a civil date; valid for any month by carrying into the year.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Month 14 of 2023 becomes February 2024, and month 0 becomes December of the year before.
  y += FloorDiv(m - 1, 12);
  m = m - 1 - FloorDiv(m - 1, 12) * 12 + 1;
  // Years are counted from March, so a leap day falls at the end and does not shift the other
  // months.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // March to July have 153 days, a pattern that repeats, so this yields month starts without a
  // table: 1 March is day 0, 1 January day 306.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 Gregorian years have 146097 days; 719468 is the distance from 1 March of year 0 to 1
  // January 1970.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, UtcDateTime& out) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; without the last term it would be 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March: 9 is December, 10 is January of the next calendar year, which the line
  // below adds back.
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  out.year = static_cast<int>(y);
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
}

constexpr int64_t kUnixEpochDays = FileTime::kUnixEpoch / FileTime::kTicksPerDay;  // 134774

}  // namespace

int64_t FileTime::FromUnixSeconds(int64_t seconds) {
  return SaturatingAdd(SaturatingMul(seconds, kTicksPerSecond), kUnixEpoch);
}

int64_t FileTime::ToUnixSeconds(int64_t fileTime) {
  // Split first so that the subtraction cannot overflow.
  return FloorDiv(fileTime, kTicksPerSecond) - kUnixEpoch / kTicksPerSecond;
}

int64_t FileTime::FromTimePoint(TimePoint t) {
  return SaturatingAdd(std::chrono::floor<Ticks>(t.time_since_epoch()).count(), kUnixEpoch);
}

FileTime::TimePoint FileTime::ToTimePoint(int64_t fileTime) {
  using Duration = TimePoint::duration;
  static const int64_t maxTicks = std::chrono::floor<Ticks>(Duration::max()).count();
  // The limits are rounded inward, so the cast back to the clock's unit stays within its range.
  static const int64_t minTicks = std::chrono::ceil<Ticks>(Duration::min()).count();
  int64_t sinceEpoch;
  // kUnixEpoch is positive, so the subtraction can overflow only downward.
  if (__builtin_sub_overflow(fileTime, kUnixEpoch, &sinceEpoch)) return TimePoint::min();
  if (sinceEpoch > maxTicks) return TimePoint::max();
  if (sinceEpoch < minTicks) return TimePoint::min();
  return TimePoint(std::chrono::duration_cast<Duration>(Ticks(sinceEpoch)));
}

double FileTime::SecondsBetween(int64_t from, int64_t to) {
  int64_t d;
  if (__builtin_sub_overflow(to, from, &d)) return (static_cast<double>(to) - static_cast<double>(from)) / kTicksPerSecond;
  // Whole seconds and the remainder apart keep the full 100 ns precision for large spans.
  return static_cast<double>(d / kTicksPerSecond) + static_cast<double>(d % kTicksPerSecond) / kTicksPerSecond;
}

int64_t FileTime::FromUtc(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, month, day) + kUnixEpochDays;
  const int64_t seconds = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
  return SaturatingAdd(SaturatingMul(days, kTicksPerDay), SaturatingMul(seconds, kTicksPerSecond));
}

UtcDateTime FileTime::ToUtc(int64_t fileTime) {
  UtcDateTime out;
  const int64_t days = FloorDiv(fileTime, kTicksPerDay);
  const int64_t inDay = fileTime - days * kTicksPerDay;
  const int64_t unixDays = days - kUnixEpochDays;
  CivilFromDays(unixDays, out);
  // Needs the year that CivilFromDays has just stored; the + 1 makes 1 January day 1.
  out.dayOfYear = static_cast<int>(unixDays - DaysFromCivil(out.year, 1, 1) + 1);
  const int64_t secs = inDay / kTicksPerSecond;
  out.hour = static_cast<int>(secs / 3600);
  out.minute = static_cast<int>(secs / 60 % 60);
  out.second = static_cast<int>(secs % 60);
  out.ticks = static_cast<int>(inDay % kTicksPerSecond);
  return out;
}

bool FileTime::Parse(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" is caught by the end check.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

std::string FileTime::Format(int64_t fileTime) {
  // The longest int64 takes 20 characters with its sign; to_chars adds no terminator.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, fileTime);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace engine
