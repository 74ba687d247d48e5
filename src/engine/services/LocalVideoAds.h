// The local stand-in for an ad mediation service. Loads take a set time and fill at a set
// rate; a shown video plays on the full-screen VideoAdOverlay for its length on the frame
// clock (unscaled time, so a paused game clock does not stop a video), then pays and closes.
// The mode decides what the player and the network do, so every path runs headless:
//   watch     loads fill (at the fill rate); the player watches to the end: Shown, RewardReceived, Closed
//   close     loads fill; the player closes the video early: Shown, Closed (no reward)
//   none      no fill: every load fails with "no fill"
//   fail      every load fails with a network error
//   playfail  loads fill, but a shown video fails to play: FailedToPlay
// In any mode a tap on the overlay's close button ends the video early, unrewarded.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/RewardedVideoProvider.h"
#include "engine/system/Random.h"

namespace engine {

class VideoAdOverlay;
class World;

class LocalVideoAds : public RewardedVideoProvider {
 public:
  enum class Mode { Watch, Close, NoFill, LoadFail, PlayFail };
  struct Settings {
    Mode mode = Mode::Watch;
    double fillPercent = 100;     // chance that a load fills (watch, close, playfail)
    double initSeconds = 0.5;     // from Initialize to Initialized
    double loadSeconds = 1;       // from Load to Loaded or LoadFailed
    double videoSeconds = 5;      // a video's length
    double closeAfterSeconds = 2; // close: the player closes this long into the video
    double expireSeconds = 3600;  // a loaded, unshown video expires (0: never)
    uint64_t seed = Random::kDefaultSeed;  // of the fill draw
  };

  // "watch", "close", "none", "fail" or "playfail".
  static bool ParseMode(std::string_view text, Mode& out);
  static const char* ModeName(Mode mode);

  explicit LocalVideoAds(World& world);
  LocalVideoAds(World& world, const Settings& settings);
  ~LocalVideoAds() override;
  LocalVideoAds(const LocalVideoAds&) = delete;
  LocalVideoAds& operator=(const LocalVideoAds&) = delete;

  const Settings& GetSettings() const { return settings_; }

  void Initialize(std::string_view initUnit) override;
  bool IsInitialized() const override { return initialized_; }
  void SetConsent(bool granted) override { consent_ = granted; }
  bool HasConsent() const { return consent_; }
  void Load(std::string_view adUnit) override;
  bool IsReady(std::string_view adUnit) const override;
  void Show(std::string_view adUnit) override;
  bool IsShowing() const override { return showing_ >= 0; }

  // The player ends the shown video now, before its reward (the close button).
  void CloseEarly();
  // Seconds left of the shown video; 0 when none shows.
  double Remaining() const;
  // The overlay, once a video was shown; null before.
  VideoAdOverlay* Overlay() const { return overlay_.Get(); }

  // The frame hook (Phase::Animation): timers and events.
  void Update();

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    std::string id;
    State state = State::Idle;
    double due = 0;    // Loading: when the load answers; Ready: when it expires (-1 never); Showing: when it ends
    double start = 0;  // Showing: when it began
    bool loadRefused = false;         // a load before initialisation: fails at the next update
    const char* playError = nullptr;  // a show that cannot play: fails at the next update
  };
  Unit& UnitFor(std::string_view adUnit);
  const Unit* FindUnit(std::string_view adUnit) const;
  double Now() const;
  void EndShow(int index, bool rewarded);
  void Answer(int index);

  World& world_;
  Settings settings_;
  Random random_;
  std::vector<Unit> units_;
  std::string initUnit_;
  std::string id_;  // the unit of the event being raised (a listener may add units)
  double initDue_ = -1;
  bool initialized_ = false;
  bool consent_ = false;
  int showing_ = -1;
  bool shownPending_ = false;  // Shown is raised at the update after Show
  Ref<VideoAdOverlay> overlay_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
