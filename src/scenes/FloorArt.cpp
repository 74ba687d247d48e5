/*
 * Creates the still sprites of a factory floor and of the shutter that covers it. Build picks a
 * fixed set for floor 0 and one of three looks for the floors above, while BuildShutter is
 * independent of it and returns the pieces that have to move later. Every sprite is made by Place,
 * with a position relative to its parent and a sorting order that decides what covers what, so the
 * order of the calls does not matter for drawing.
 */
#include "scenes/FloorArt.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace pressmora {

using namespace engine;

namespace {

// One picture on the wall: the name its object gets, its sprite, and its place measured from the
// floor's centre.
struct Decoration {
  const char* name;
  const char* sprite;
  Vec2 at;
};

// What hangs on each upper floor's wall, kept clear of that floor's machine.
constexpr Decoration kFloor1[] = {
    {"Window", "game/window", {-1.5f, 2.9f}},
    {"Lamp", "floors/lamp", {0.05f, 3.45f}},
    {"Sign", "floors/sign_hazard", {1.1f, 2.75f}},
};
constexpr Decoration kFloor2[] = {
    {"Window", "game/window", {-1.9f, 2.7f}},
    {"Vent", "floors/vent", {-1.9f, 0.95f}},
    {"Lamp", "floors/lamp", {2.15f, 3.3f}},
};
constexpr Decoration kFloor3[] = {
    {"Window", "game/window", {-2.05f, 2.6f}},
    {"Pipe", "game/pipe", {1.6f, 3.3f}},
    {"Sign", "floors/sign_hazard", {-2.15f, 0.85f}},
};

// The back wall and what hangs on it, under one object that a plain background can hide.
Transform* WallPictures(World& w, Transform* floor) {
  // Side walls and slab are hung on the floor itself instead, so they stay visible when this
  // object is hidden.
  return w.CreateGameObject(FloorArt::kWallPictures, floor)->transform();
}

// Sorting: wall -100, side walls -95, decoration -90, slab -80; the line and machine draw above.
void BuildUpperFloor(World& w, Transform* floor, float lineY, int floorNumber) {
  // Floors 1, 2 and 3 give looks 1, 2 and 3, and floor 4 gives 1 + 3 % 3 = 1 again. It needs a
  // floor number of at least 1: 0 would give look 0, which has no table, and Build keeps it away
  // from here.
  const int look = 1 + (floorNumber - 1) % 3;  // the colours repeat above floor 3
  const std::string n = std::to_string(look);
  Transform* wall = WallPictures(w, floor);
  FloorArt::Place(w, wall, "BackWall", ("floors/wall_back_" + n).c_str(), {0, 0, 0}, -100);
  FloorArt::Place(w, floor, "LeftWall", ("floors/wall_left_" + n).c_str(), {-2.6f, 0, 0}, -95);
  FloorArt::Place(w, floor, "RightWall", ("floors/wall_right_" + n).c_str(), {2.6f, 0, 0}, -95);
  // A generic lambda taking the table by reference keeps the array's length, so the tables may
  // differ in size.
  const auto place = [&](const auto& decorations) {
    for (const Decoration& d : decorations) FloorArt::Place(w, wall, d.name, d.sprite, {d.at.x, d.at.y, 0}, -90);
  };
  if (look == 1) place(kFloor1);
  if (look == 2) place(kFloor2);
  if (look == 3) place(kFloor3);
  FloorArt::Place(w, floor, "Slab", "game/floor_slab", {0, lineY - 0.55f, 0}, -80);
}

}  // namespace

SpriteRenderer* FloorArt::Place(World& w, Transform* parent, const char* name, const char* sprite, Vec3 at, int order) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetSortingOrder(order);
  return sr;
}

void FloorArt::Build(World& w, Transform* floor, float lineY, int floorNumber) {
  // Anything not above 0 gets the first floor's pictures.
  if (floorNumber > 0) {
    BuildUpperFloor(w, floor, lineY, floorNumber);
    return;
  }
  Transform* wall = WallPictures(w, floor);
  Place(w, wall, "BackWall", "game/wall_back", {0, 0, 0}, -100);
  Place(w, floor, "LeftWall", "game/wall_left", {-2.6f, 0, 0}, -95);
  Place(w, floor, "RightWall", "game/wall_right", {2.6f, 0, 0}, -95);
  Place(w, wall, "Window", "game/window", {-1.2f, 2.6f, 0}, -90);
  Place(w, wall, "Pipe", "game/pipe", {1.6f, 3.3f, 0}, -90);
  Place(w, floor, "Slab", "game/floor_slab", {0, lineY - 0.55f, 0}, -80);
}

ShutterParts FloorArt::BuildShutter(World& w, Transform* shutter) {
  // The door hangs from just under the floor's top and reaches its bottom; the flaps stand
  // at the sides, their outer edges off screen, over the door's edges.
  const float top = kFloorSpan / 2 - 0.59f;
  // Distance of each flap from the middle, used with a minus sign for the left one.
  const float flapEdge = 3.7f;
  ShutterParts parts;
  parts.door = Place(w, shutter, "ShutterDoor", "floors/shutter_door", {0, top, 0}, 40);
  parts.door->SetDrawMode(SpriteDrawMode::Sliced);
  // The door hangs at 10.24 / 2 - 0.59 = 4.53, so a height of 9.65 ends at -5.12, exactly the
  // floor's lower edge. These numbers have to change together. The size is set on the sliced
  // sprite and not as a scale, so the pieces hung under the door keep their own size.
  parts.door->SetSize({3.2f, kShutterHeight});
  Transform* door = parts.door->transform();
  // From here the orders rise in steps above the door's 40: roll box 42, flaps 44, chains 46.
  Place(w, door, "RollBox", "floors/shutter_housing", {0, 0.22f, 0}, 42);
  const auto flap = [&](const char* name, const char* sprite, float x) {
    // The flap is a child of the door, so -top cancels the door's own offset and brings it back to
    // the floor's middle height, where it spans the full floor.
    SpriteRenderer* sr = Place(w, door, name, sprite, {x, -top, 0}, 44);
    sr->SetDrawMode(SpriteDrawMode::Sliced);
    sr->SetSize({kWallFlapWidth, kFloorSpan});
    return sr;
  };
  parts.leftWall = flap("LeftWallFlap", "floors/shutter_wall_left", -flapEdge);
  parts.rightWall = flap("RightWallFlap", "floors/shutter_wall_right", flapEdge);
  const auto chain = [&](const char* name, const char* sprite, float x) {
    // The sprite sits at the origin of an object of its own, so turning that object swings the
    // chain about this point, 0.2 below the door's origin.
    Transform* root = w.CreateGameObject(name, door)->transform();
    root->SetLocalPosition({x, -0.2f, 0});
    Place(w, root, "Chain", sprite, {0, 0, 0}, 46);
    return root;
  };
  parts.chain1Root = chain("Chain1Root", "floors/shutter_chain_1", -1.0f);
  parts.chain2Root = chain("Chain2Root", "floors/shutter_chain_2", 1.0f);
  return parts;
}

}  // namespace pressmora
