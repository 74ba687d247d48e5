// The engine showcase: every piece of the platform layer on one screen, to look at and
// screenshot on its own (`pressmora --scene showcase`).
#pragma once

namespace engine {
class World;
}

namespace pressmora {

struct ShowcaseScene {
  static constexpr const char* kName = "showcase";
  static void Build(engine::World& world);
};

}  // namespace pressmora
