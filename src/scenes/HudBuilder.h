// The game screen's UI: the top bar (level, money, settings), the market panel, the popup
// layer and the layer the currency pieces fly in, on one canvas above the floors.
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

  static HudParts Build(engine::World& w, engine::Camera* gameCamera);
};

}  // namespace pressmora
