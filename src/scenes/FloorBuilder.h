// Builds one factory floor: its pictures, conveyor, spawn point, crushing machine, shutter
// and shake target, wired to each other and to the floor's Factory component.
#pragma once

#include <optional>
#include <string_view>

namespace engine {
class World;
}

namespace ZarvoGames {
class Factory;
}

namespace pressmora {

// The floor's crushing machine.
enum class MachineKind { Press, Hammer, Pipe };

struct FloorBuilder {
  static constexpr float kFloorHeight = 10.24f;  // one camera height per floor
  static constexpr float kLineY = -0.9f;         // the belt's top, in the floor's space
  // The game's physics layers and which of them meet.
  static void DefineLayers(engine::World& world);
  // "Press", "Hammer" or "Pipe" as the floor setup names them; empty for any other name.
  static std::optional<MachineKind> ParseMachineKind(std::string_view name);
  // A press on floor 0 has the first floor's look; on any other floor the heavy one.
  static ZarvoGames::Factory* Build(engine::World& world, int floorNumber, MachineKind kind);
};

}  // namespace pressmora
