/*
 * Runs the timed double-payment period and its chain of activations. DoubleEarningsBegin stores an
 * end time and sets MultiplierValue, which the money manager follows; DoubleEarningsEnded puts it
 * back and restarts the chain. The end time is loaded lazily and cached, while the chain counter
 * is read from the store at each use. Init resumes a stored period or resets the chain.
 */
#include "model/bonus/DoubleEarningsManager.h"

#include <algorithm>

#include "engine/store/KeyValueStore.h"
#include "model/SettingsManager.h"
#include "model/economy/MoneyManager.h"

namespace ZarvoGames::Bonus {

namespace {
constexpr double kEndedBelowSeconds = 0.1;
}

const std::vector<int32_t>& DoubleEarningsManager::Durations() { return SettingsManager::Settings().DoubleEarningDurations; }

int DoubleEarningsManager::ConsecutiveCounter() const {
  return world().Service<engine::KeyValueStore>().GetInt(ConsecutiveCounterKey, 0);
}

// The upper bound is the size itself, not the last index: with 3 durations the counter may reach
// 3, which is what marks the chain as complete.
void DoubleEarningsManager::UpdateConsecutiveCounter(int value) {
  world().Service<engine::KeyValueStore>().SetInt(ConsecutiveCounterKey,
                                                  std::clamp(value, 0, static_cast<int>(Durations().size())));
}

int DoubleEarningsManager::NextDuration() const {
  const auto& durations = Durations();
  if (durations.empty()) return 0;
  // With 3 durations and a counter of 3, the index is held at 2.
  return durations[std::min(ConsecutiveCounter(), static_cast<int>(durations.size()) - 1)];
}

const ClockStamp& DoubleEarningsManager::Timestamp() {
  if (!isTimestampLoaded) {
    isTimestampLoaded = true;
    const ClockStamp now = ClockStamp::Now();
    // The fallback is set before Load, so an absent entry reads as long ended. Clearing bootId
    // keeps this made-up time from passing as one taken in the current boot.
    timestamp_ = now.Plus(-kAbsentTimestampAgeSeconds);
    timestamp_.bootId.clear();
    ClockStamp::Load(world().Service<engine::KeyValueStore>(), TimestampKey, timestamp_);
  }
  return timestamp_;
}

double DoubleEarningsManager::TimeLeftFrom(const ClockStamp& now) {
  const auto& durations = Durations();
  const double longest = durations.empty() ? 0 : *std::max_element(durations.begin(), durations.end());
  // If the longest duration is 600 and the stored end lies 900 seconds ahead, 600 is returned; an
  // end in the past gives 0.
  return std::clamp(now.SecondsUntil(Timestamp()), 0.0, longest);
}

void DoubleEarningsManager::SetEndTimestamp() {
  const auto& durations = Durations();
  const int counter = std::min(ConsecutiveCounter(), static_cast<int>(durations.size()) - 1);
  // An empty list makes counter -1, and the period then ends at once.
  timestamp_ = ClockStamp::Now().Plus(counter >= 0 ? durations[counter] : 0);
  isTimestampLoaded = true;
  timestamp_.Save(world().Service<engine::KeyValueStore>(), TimestampKey);
}

void DoubleEarningsManager::Init() {
  Economy::MoneyManager::FollowEarningsMultiplier(this, &MultiplierValue);
  CheckConsecutiveStatus();
}

void DoubleEarningsManager::CheckConsecutiveStatus() {
  if (TimeLeft() < kEndedBelowSeconds)
    UpdateConsecutiveCounter(0);
  else
    MultiplierValue = 2;
}

void DoubleEarningsManager::DoubleEarningsBegin() {
  // Must run before the counter is raised, since it picks the duration by the current count.
  // Listeners of the begin event see the multiplier at 2 but the counter still at its old value.
  SetEndTimestamp();
  MultiplierValue = 2;
  OnDoubleEarningsBegin.Raise();
  UpdateConsecutiveCounter(ConsecutiveCounter() + 1);
}

void DoubleEarningsManager::DoubleEarningsEnded() {
  MultiplierValue = 1;
  UpdateConsecutiveCounter(0);
  OnDoubleEarningsEnd.Raise();
}

}  // namespace ZarvoGames::Bonus
