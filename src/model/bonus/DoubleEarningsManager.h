// Doubled crush payments for a while after a watched video. Every crush payment is multiplied
// by MultiplierValue. Periods chain: each activation takes the next entry of the settings'
// DoubleEarningDurations (ConsecutiveCounter is its index) from now, and after the last entry
// nothing more is offered until the period has ended. The end and the counter are stored, so
// a period survives a restart.
//
// The end is stored on both clocks (ClockStamp): within one boot the time left is the smaller
// of the two clocks' readings, so a clock set back does not lengthen a period; and it is never
// more than the longest period, so after a reboot a clock set back cannot either.
#pragma once
#include <cstdint>
#include <vector>

#include "common/ClockStamp.h"
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"

namespace ZarvoGames::Bonus {

class DoubleEarningsManager : public SceneSingleton<DoubleEarningsManager> {
 public:
  static constexpr const char* ConsecutiveCounterKey = "ConsecutiveCounter";
  static constexpr const char* TimestampKey = "DoubleEarningsTimestampKey";
  static constexpr double kAbsentTimestampAgeSeconds = 365.0 * 86400;  // an absent end reads as a year ago
  static constexpr const char* RewardedPlacement = "double_earnings";

  int MultiplierValue = 1;  // 2 while a period runs

  engine::Event<> OnDoubleEarningsBegin;
  engine::Event<> OnDoubleEarningsEnd;

  // Starts a period of the counter's duration from now (a running one is replaced), then
  // counts the activation.
  void DoubleEarningsBegin();
  // Ends the period: the countdown calls it when the time is up.
  void DoubleEarningsEnded();
  // Seconds left of the period at `now`; 0 when it has ended.
  double TimeLeftFrom(const ClockStamp& now);
  double TimeLeft() { return TimeLeftFrom(ClockStamp::Now()); }

  int ConsecutiveCounter() const;
  // Stores value clamped to 0 ... the number of durations.
  void UpdateConsecutiveCounter(int value);
  // The counter has reached the end of the table: no further period is offered.
  bool IsChainComplete() const { return ConsecutiveCounter() >= static_cast<int>(Durations().size()); }
  // The seconds the next activation would give (the last entry once the chain is complete).
  int NextDuration() const;
  static const std::vector<int32_t>& Durations();

  // A period of an earlier run still running doubles from the start; otherwise the chain
  // starts over.
  void CheckConsecutiveStatus();
  void SetEndTimestamp();

  // Hands MultiplierValue to the money manager, whose payments follow it, and reads the stored
  // period.
  void Init() override;

 private:
  const ClockStamp& Timestamp();

  ClockStamp timestamp_;
  bool isTimestampLoaded = false;
};

}  // namespace ZarvoGames::Bonus
