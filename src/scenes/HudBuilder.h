// The game screen's UI: the top bar (level, money, settings), the view of the world drawn over
// it, the market panel, the popup layer and the layer the currency pieces fly in, on one
// canvas above the floors.
#pragma once
#include "scenes/HudParts.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace pressmora {

class HudBuilder {
 public:
  // The notification panel's centre against the top edge, shown and hidden (it is 190 high).
  static constexpr float kNotificationShownY = -400;
  static constexpr float kNotificationHiddenY = 120;
  // World drawables on this layer (the floating money texts) are shown over the screen's
  // widgets, under the market panel and the popups.
  static constexpr int kOverHudLayer = 11;

  static HudParts Build(engine::World& w, engine::Camera* gameCamera);
};

}  // namespace pressmora
