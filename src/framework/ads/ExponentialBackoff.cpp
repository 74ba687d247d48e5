/*
 * Calls back after delays taken from a table, one entry further at each start. Start picks the
 * delay and gives the routine Wait to the shared component, which runs it until the callback is
 * due. Stop cancels a wait but keeps the place in the table; Reset gives up both.
 */
#include "framework/ads/ExponentialBackoff.h"

#include <cstdio>

#include "framework/core/ZarvoLog.h"

namespace ZarvoGames::Ads {

using Framework::ZarvoLog;

std::unique_ptr<ExponentialBackoff::ExpBackoff> ExponentialBackoff::CreateExpBackoff(std::function<void()> callback,
                                                                                   std::string name) {
  return std::make_unique<ExpBackoff>(std::move(callback), std::move(name));
}

ExponentialBackoff::ExpBackoff::ExpBackoff(std::function<void()> callback, std::string name)
    : Callback(std::move(callback)), Name(std::move(name)) {}

// The routine refers to this timer: it must not outlive it.
ExponentialBackoff::ExpBackoff::~ExpBackoff() { Stop(); }

void ExponentialBackoff::ExpBackoff::Start() {
  if (timer_ != 0 && host_) return;  // a wait whose host is gone is over
  timer_ = 0;
  if (Delays.empty()) return;
  const float delay = Delays[_currentDelayIndex];
  // Moves on before waiting, so a Start made in the callback gets the next delay. With eleven
  // delays the index stays at 10, which repeats the 90.
  if (_currentDelayIndex < static_cast<int>(Delays.size()) - 1) ++_currentDelayIndex;
  // No routine is involved here, so a callback that calls Start again goes straight on to the 1
  // second wait.
  if (delay <= 0) {
    if (Callback) Callback();
    return;
  }
  ExponentialBackoff* host = ExponentialBackoff::Instance();
  if (!host) {
    ZarvoLog::LogE(TAG, Name + " has no ExponentialBackoff to wait on; not retried");
    return;
  }
  host_ = host;
  timer_ = host->StartRoutine(Wait(delay));
}

engine::Routine ExponentialBackoff::ExpBackoff::Wait(float delay) {
  if (ZarvoLog::GetLogLevel() == Framework::ZarvoLogLevel::DEBUG) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", delay);
    ZarvoLog::Log(TAG, Name + " will wait: " + seconds + " seconds before callback");
  }
  co_await engine::WaitForSeconds(delay);
  ZarvoLog::Log(TAG, Name + " calling callback...");
  // Cleared before the callback, or a Start made inside it would be ignored as already waiting.
  timer_ = 0;
  host_ = nullptr;
  if (Callback) Callback();
}

void ExponentialBackoff::ExpBackoff::Stop() {
  if (timer_ == 0) return;
  if (ExponentialBackoff* host = host_.Get()) host->StopRoutine(timer_);
  timer_ = 0;
  host_ = nullptr;
}

void ExponentialBackoff::ExpBackoff::Reset() {
  _currentDelayIndex = 0;
  Stop();
}

}  // namespace ZarvoGames::Ads
