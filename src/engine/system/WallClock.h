// The wall clock in UTC: system time plus an offset (--clock-offset, the script's `clock`
// verb), or, in tests, a fake time set by hand. One per world (world.Service<WallClock>()),
// so a test injects its time without touching the machine's clock.
#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

class World;

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Offsets are clamped to this many seconds either way, so Now() cannot overflow.
  static constexpr double kMaxOffsetSeconds = 4e9;

  WallClock() = default;
  explicit WallClock(World&) {}

  // The current world's clock.
  static WallClock& Current();

  TimePoint Now() const;
  int64_t NowFileTime() const;
  int64_t NowUnixSeconds() const;

  void SetOffset(double seconds);
  void AddOffset(double seconds);
  double GetOffset() const;

  // Fake mode: Now() reads this time (plus the offset) and stands still until set again.
  void SetFakeTime(TimePoint t);
  void SetFakeFileTime(int64_t fileTime);
  void ClearFakeTime();
  bool IsFake() const { return fake_; }

 private:
  TimePoint::duration offset_{0};
  TimePoint fakeTime_{};
  bool fake_ = false;
};

}  // namespace engine
