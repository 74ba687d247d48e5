// A rewarded-video provider as an ad mediation service offers one: initialise, load a video
// for an ad unit, show it, and hear back through events that carry the ad unit's identifier.
// Events are raised on the main thread from the provider's frame update, never inside a call,
// so a listener may call the provider again at once.
//
// A watched video raises Shown, then RewardReceived, then Closed; one closed early raises
// Shown, then Closed alone; one that cannot play raises FailedToPlay.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class RewardedVideoProvider {
 public:
  struct Events {
    Event<const std::string&> Initialized;                       // the init unit
    Event<const std::string&> Loaded;                            // ad unit
    Event<const std::string&, const std::string&> LoadFailed;    // ad unit, error
    Event<const std::string&> Shown;
    Event<const std::string&> RewardReceived;
    Event<const std::string&> Closed;
    Event<const std::string&, const std::string&> FailedToPlay;  // ad unit, error
    Event<const std::string&> Expired;                           // a loaded video may no longer be shown
    Event<const std::string&> Clicked;                           // the player tapped the video
  };

  virtual ~RewardedVideoProvider() = default;

  // Starts the provider; Initialized follows once it can load.
  virtual void Initialize(std::string_view initUnit) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetConsent(bool granted) = 0;
  // Asks for a video for the unit: Loaded or LoadFailed follows. Ignored while the unit is
  // loading, holds a video or shows one, and before initialisation (LoadFailed follows then).
  virtual void Load(std::string_view adUnit) = 0;
  // The unit holds a loaded video that can be shown now.
  virtual bool IsReady(std::string_view adUnit) const = 0;
  // Shows the unit's video; without one, FailedToPlay follows.
  virtual void Show(std::string_view adUnit) = 0;
  // A video is on screen.
  virtual bool IsShowing() const = 0;

  Events& GetEvents() { return events_; }

 protected:
  Events events_;
};

}  // namespace engine
