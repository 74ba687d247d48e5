// The still pictures of one factory floor: back wall, side walls, window, pipe and the
// slab under the line. Moving parts (belt, press, products) are made by the floor builder.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
class World;
}  // namespace engine

namespace pressmora {

struct FloorArt {
  // Under `floor`, whose origin is the floor's centre; the line's top is at `lineY`.
  static void Build(engine::World& world, engine::Transform* floor, float lineY);
  // A named child with a sprite at a local position and sorting order.
  static engine::SpriteRenderer* Place(engine::World& world, engine::Transform* parent, const char* name,
                                       const char* sprite, engine::Vec3 at, int order);
};

}  // namespace pressmora
