// One rewarded-video ad unit: keeps a video loaded, shows it on request and completes each
// request exactly once: true when the reward came, false when the video failed to play or was
// closed before its reward. A failed load is retried on the unit's back-off timer; every use
// is followed by a new load.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/ads/ExponentialBackoff.h"

namespace ZarvoGames::Analytics {
class ZarvoAnalytics;
}

namespace ZarvoGames::Ads {

class RewardedVideoAd : public engine::Object {
 public:
  static constexpr const char* TAG = "RewardedVideoAd";
  using CompleteCallback = std::function<void(bool rewarded)>;

  // The requests waiting for the video being shown; each runs once, then the list is empty.
  std::vector<CompleteCallback> OnComplete;
  engine::Event<> OnAdFailed;
  engine::Event<bool> OnAvailabilityChanged;  // isLoaded changed

  std::string adUnit;
  std::string mediation;  // for log lines
  bool autofetch = true;
  bool isFetching = false;
  std::string placement;  // of the video being shown
  bool hasReceivedReward = false;
  std::unique_ptr<ExponentialBackoff::ExpBackoff> backoff;
  float requestedTime = 0;  // log lines only
  float adLoadedTime = 0;

  RewardedVideoAd(std::string mediationName, std::string adUnitId, bool autoFetch,
                  Analytics::ZarvoAnalytics* analytics);
  ~RewardedVideoAd() override;

  virtual void Fetch();
  virtual void Show(std::string_view placementName);
  virtual bool IsLoaded() const { return _isLoaded; }
  virtual void RegisterEvents() {}
  virtual void UnregisterEvents() {}

  bool isLoaded() const { return _isLoaded; }
  // Raises OnAvailabilityChanged when the value changes.
  void SetLoaded(bool loaded);
  // A shown video whose request has not completed yet.
  bool IsShowPending() const { return showPending_; }

  void AutoFetch();
  void OnAdLoadedCallback();
  void OnAdFailedCallback(const std::string& error);
  void OnAdFailedToPlayCallback(const std::string& error);
  void OnAdExpiredCallback();
  void OnAdReceivedRewardCallback();
  void OnAdClosedCallback();
  void OnShowCallback();
  void Complete(bool result);

 protected:
  void Log(std::string_view message) const;

 private:
  Analytics::ZarvoAnalytics* analytics_;
  bool _isLoaded = false;
  bool showPending_ = false;
};

}  // namespace ZarvoGames::Ads
