// The machine's boot-time clock: which boot this is (an identity that changes with every
// start of the machine) and how long the machine has run since, suspend included. Unlike the
// wall clock the player cannot set it, so two readings of the same boot measure real time.
// One per world (world.Service<BootClock>()); scripts move it with the wall clock to play an
// absence (`away`), and tests fake it.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class World;

class BootClock {
 public:
  // 100 ns ticks, as file times count.
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  BootClock();
  explicit BootClock(World&) : BootClock() {}

  // The current world's clock.
  static BootClock& Current();

  // The boot's identity; empty when the system does not tell it (nothing is compared then).
  const std::string& BootId() const { return fake_ ? fakeId_ : bootId_; }
  // Ticks since the machine started, plus the offset.
  int64_t NowTicks() const;

  // Moves the clock forward (an absence); a negative amount is ignored: this clock never
  // runs back.
  void AddOffset(double seconds);
  double GetOffset() const { return static_cast<double>(offsetTicks_) / kTicksPerSecond; }

  // Fake mode: the given boot, standing at the given ticks (plus the offset) until set again.
  void SetFake(std::string bootId, int64_t ticks);
  void ClearFake() { fake_ = false; }

  // Reads the system's boot identity and boot-time clock; exposed for tests.
  static std::string ReadSystemBootId();
  static int64_t ReadSystemTicks();

 private:
  std::string bootId_;
  std::string fakeId_;
  int64_t fakeTicks_ = 0;
  int64_t offsetTicks_ = 0;
  bool fake_ = false;
};

}  // namespace engine
