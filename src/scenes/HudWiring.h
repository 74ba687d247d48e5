// Puts the components that drive the game screen on the pieces the builders laid out.
#pragma once

namespace engine {
class World;
}

namespace pressmora {

struct HudParts;

class HudWiring {
 public:
  static void Wire(engine::World& w, HudParts& parts);
};

}  // namespace pressmora
