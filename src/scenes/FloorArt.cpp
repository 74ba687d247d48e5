#include "scenes/FloorArt.h"

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace pressmora {

using namespace engine;

SpriteRenderer* FloorArt::Place(World& w, Transform* parent, const char* name, const char* sprite, Vec3 at, int order) {
  GameObject* go = w.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetSortingOrder(order);
  return sr;
}

void FloorArt::Build(World& w, Transform* floor, float lineY) {
  // Sorting: wall -100, decoration -90, slab -80; the line and machine draw above.
  Place(w, floor, "BackWall", "game/wall_back", {0, 0, 0}, -100);
  Place(w, floor, "LeftWall", "game/wall_left", {-2.6f, 0, 0}, -95);
  Place(w, floor, "RightWall", "game/wall_right", {2.6f, 0, 0}, -95);
  Place(w, floor, "Window", "game/window", {-1.2f, 2.6f, 0}, -90);
  Place(w, floor, "Pipe", "game/pipe", {1.6f, 3.3f, 0}, -90);
  Place(w, floor, "Slab", "game/floor_slab", {0, lineY - 0.55f, 0}, -80);
}

}  // namespace pressmora
