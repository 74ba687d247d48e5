// The still pictures of one factory floor: back wall, side walls, window, pipe and the
// slab under the line. Moving parts (belt, press, products) are made by the floor builder.
#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace pressmora {

struct FloorArt {
  // Under `floor`, whose origin is the floor's centre; the line's top is at `lineY`.
  static void Build(engine::World& world, engine::Transform* floor, float lineY);
};

}  // namespace pressmora
