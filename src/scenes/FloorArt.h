// The still pictures of one factory floor: back wall, side walls, window, pipe and the
// slab under the line, and the shutter that covers a locked floor. Moving parts (belt,
// machine, products) are made by the floor builder.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
class World;
}  // namespace engine

namespace pressmora {

// The shutter's pieces that the unlock animation moves.
struct ShutterParts {
  engine::SpriteRenderer* door = nullptr;       // sliced; its height rolls up to 0
  engine::SpriteRenderer* leftWall = nullptr;   // sliced; their widths fold to 0
  engine::SpriteRenderer* rightWall = nullptr;
  engine::Transform* chain1Root = nullptr;      // the chains swing about these
  engine::Transform* chain2Root = nullptr;
};

struct FloorArt {
  static constexpr float kWallFlapWidth = 2.334413f;  // the flaps' closed width
  static constexpr float kShutterHeight = 9.65f;      // the door's closed height
  static constexpr float kFloorSpan = 10.24f;         // a floor's full height
  // The child of a floor holding its back wall and the pictures on it.
  static constexpr const char* kWallPictures = "WallPictures";

  // Under `floor`, whose origin is the floor's centre; the line's top is at `lineY`.
  // Floor 0 keeps the first floor's blue-grey look; every upper floor has its own colour.
  static void Build(engine::World& world, engine::Transform* floor, float lineY, int floorNumber = 0);
  // The closed shutter under `shutter` (at the floor's centre): the door with its roll box,
  // the wall flaps either side and two chains. Every piece hangs under the door's object,
  // so hiding the door hides the whole shutter.
  static ShutterParts BuildShutter(engine::World& world, engine::Transform* shutter);
  // A named child with a sprite at a local position and sorting order.
  static engine::SpriteRenderer* Place(engine::World& world, engine::Transform* parent, const char* name,
                                       const char* sprite, engine::Vec3 at, int order);
};

}  // namespace pressmora
