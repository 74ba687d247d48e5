// Shows a floor's zoom button while the camera is on a locked floor above it and it is the
// highest open floor: the way back to the line the player runs, for a player who flicked onto
// a floor with nothing on it. It stands where the market panel stands on open floors, which
// slides away on locked ones.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZarvoGames {
class Factory;
}

namespace pressmora {

class FloorZoomView : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  engine::Ref<ZarvoGames::Factory> floor;  // its zoomFloorCanvas is the overlay shown

  // Whether the floor's button belongs on screen now.
  bool Wanted() const;

  void LateUpdate() override;
};

}  // namespace pressmora
