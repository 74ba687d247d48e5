/*
 * Ties one rewarded ad unit to the provider. Fetch and Show pass requests down, and the provider's
 * events come back through listeners that call the base class's callbacks. One shared life token
 * covers the listeners, from construction to destruction.
 */
#include "framework/ads/MediationRewarded.h"

#include "engine/services/RewardedVideoProvider.h"

namespace ZarvoGames::Ads {

MediationRewarded::MediationRewarded(engine::RewardedVideoProvider& sdk, std::string adUnitId, bool autoFetch,
                                     Analytics::ZarvoAnalytics* analytics)
    : RewardedVideoAd(MediationName, std::move(adUnitId), autoFetch, analytics), sdk_(sdk) {
  // Listening starts before AutoFetch, so an early report is not missed. Both calls belong in this
  // constructor: during the base constructor a virtual call would not reach this class's Fetch.
  RegisterEvents();
  AutoFetch();
}

MediationRewarded::~MediationRewarded() { UnregisterEvents(); }

void MediationRewarded::Fetch() {
  // Keeps a second Load from being sent while one runs or a video is ready.
  if (isFetching || isLoaded()) return;
  RewardedVideoAd::Fetch();
  sdk_.Load(adUnit);
}

void MediationRewarded::Show(std::string_view placementName) {
  RewardedVideoAd::Show(placementName);
  sdk_.Show(adUnit);
}

void MediationRewarded::RegisterEvents() {
  // The token doubles as the "registered" flag, so a repeated call adds no duplicate listeners.
  if (listening_) return;
  listening_ = std::make_shared<engine::LifeToken>();
  engine::RewardedVideoProvider::Events& e = sdk_.GetEvents();
  // Provider events carry a unit name, and each listener here drops those that Mine does not
  // accept.
  e.Loaded.Add([this](const std::string& unit) { if (Mine(unit)) OnAdLoadedCallback(); }, listening_);
  e.LoadFailed.Add([this](const std::string& unit, const std::string& error) { if (Mine(unit)) OnAdFailedCallback(error); },
                   listening_);
  e.FailedToPlay.Add(
      [this](const std::string& unit, const std::string& error) { if (Mine(unit)) OnAdFailedToPlayCallback(error); },
      listening_);
  e.Expired.Add([this](const std::string& unit) { if (Mine(unit)) OnAdExpiredCallback(); }, listening_);
  e.Shown.Add([this](const std::string& unit) {
    if (!Mine(unit)) return;
    Log("OnAdShownCallback");
    OnShowCallback();
  }, listening_);
  e.Clicked.Add([this](const std::string& unit) { if (Mine(unit)) Log("OnAdClickedCallback"); }, listening_);
  e.Closed.Add([this](const std::string& unit) { if (Mine(unit)) OnAdClosedCallback(); }, listening_);
  e.RewardReceived.Add([this](const std::string& unit) { if (Mine(unit)) OnAdReceivedRewardCallback(); }, listening_);
}

void MediationRewarded::UnregisterEvents() {
  if (!listening_) return;
  // The listeners capture this, so the token is marked dead before it is let go; a later
  // RegisterEvents makes a new one.
  listening_->alive = false;
  listening_.reset();
}

}  // namespace ZarvoGames::Ads
