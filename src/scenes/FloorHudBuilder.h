// The parts of the game screen that belong to the stack of floors: the floor buttons down the
// right edge, the operator icon, the general manager badge and the unlock panel of every
// locked floor.
#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ZarvoGames {
class Factory;
}

namespace pressmora {

struct HudParts;

class FloorHudBuilder {
 public:
  static constexpr float kFloorButtonSize = 86;  // canvas units, square
  static constexpr float kColumnMargin = 6;      // from the right edge

  static void Build(engine::World& w, HudParts& parts, const std::vector<engine::Ref<ZarvoGames::Factory>>& floors);
  // A pooled floor button: its number, and a look for each indicator state.
  static engine::GameObject* MakeFloorIndicator();
};

}  // namespace pressmora
