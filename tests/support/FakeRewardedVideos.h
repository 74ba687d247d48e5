// Rewarded videos for tests, answered at the framework facade: a video is loaded or not, every
// show is written down with its placement and held until the test finishes it as watched or
// skipped. Installed for the fixture's life.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "framework/ZarvoFramework.h"

namespace test_support {

class FakeRewardedVideos {
 public:
  using Facade = ZarvoGames::Framework::ZarvoFramework;

  FakeRewardedVideos() {
    Facade::SetRewardedVideoOverrideForTests(
        {[this] { return available; },
         [this](std::string_view placement, Facade::RewardedCallback done) {
           placements.emplace_back(placement);
           // No video loaded: the facade answers false at once, as the ads service does.
           if (!available) {
             if (done) done(false);
             return;
           }
           pending.push_back(std::move(done));
         }});
  }
  ~FakeRewardedVideos() { Facade::SetRewardedVideoOverrideForTests({}); }
  FakeRewardedVideos(const FakeRewardedVideos&) = delete;
  FakeRewardedVideos& operator=(const FakeRewardedVideos&) = delete;

  // Loads or loses the video and says so, as the ads service does.
  void SetAvailable(bool on) {
    available = on;
    Facade::OnRewardedAvailabilityChanged.Raise(on);
  }
  // Ends the oldest video on screen; false when none is.
  bool Finish(bool watched) {
    if (pending.empty()) return false;
    Facade::RewardedCallback done = std::move(pending.front());
    pending.erase(pending.begin());
    if (done) done(watched);
    return true;
  }

  bool available = false;
  std::vector<std::string> placements;
  std::vector<Facade::RewardedCallback> pending;
};

}  // namespace test_support
