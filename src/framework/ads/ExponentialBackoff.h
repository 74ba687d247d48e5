// Retry timers with a fixed table of delays, run as routines on the framework's object.
// A timer that keeps being started waits 0, 1, 2, 4, 8, 10, 10, 15, 30, 60, 90 seconds of game
// time and then 90 seconds every time; a Reset starts the table over.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ZGBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace ZarvoGames::Ads {

class ExponentialBackoff : public ZGBehaviour {
 public:
  static constexpr const char* TAG = "ExponentialBackoff";

  class ExpBackoff {
   public:
    std::vector<float> Delays{0, 1, 2, 4, 8, 10, 10, 15, 30, 60, 90};
    std::function<void()> Callback;
    std::string Name;

    ExpBackoff(std::function<void()> callback, std::string name);
    ~ExpBackoff();
    ExpBackoff(const ExpBackoff&) = delete;
    ExpBackoff& operator=(const ExpBackoff&) = delete;

    // Waits the next delay and calls back; ignored while a wait runs. Without a delay the
    // callback runs before Start returns.
    void Start();
    void Stop();
    // Back to the first delay, and any wait stopped.
    void Reset();
    bool IsWaiting() const { return timer_ != 0 && host_; }
    int CurrentDelayIndex() const { return _currentDelayIndex; }

   private:
    engine::Routine Wait(float delay);

    engine::Ref<ExponentialBackoff> host_;
    engine::RoutineId timer_ = 0;
    int _currentDelayIndex = 0;
  };

  static std::unique_ptr<ExpBackoff> CreateExpBackoff(std::function<void()> callback, std::string name);
  // The component that runs every timer: the last one created.
  static ExponentialBackoff* Instance() { return _instance.Get(); }

  void Awake() override { _instance = this; }

 private:
  static inline engine::Ref<ExponentialBackoff> _instance;
};

}  // namespace ZarvoGames::Ads
