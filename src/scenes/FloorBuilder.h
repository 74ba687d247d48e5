// Builds one factory floor: its pictures, conveyor, spawn point, press and shake target,
// wired to each other and to the floor's Factory component.
#pragma once

namespace engine {
class World;
}

namespace ZarvoGames {
class Factory;
}

namespace pressmora {

struct FloorBuilder {
  static constexpr float kFloorHeight = 10.24f;  // one camera height per floor
  static constexpr float kLineY = -0.9f;         // the belt's top, in the floor's space
  static constexpr int kMachineLayer = 10;       // solid machine parts: they meet free products only
  // The game's physics layers and which of them meet.
  static void DefineLayers(engine::World& world);
  static ZarvoGames::Factory* Build(engine::World& world, int floorNumber);
};

}  // namespace pressmora
