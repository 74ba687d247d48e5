/*
 * Registers the two product layers with the world's physics and switches on their collisions with
 * every layer, themselves and each other included.
 */
#include "simulation/GameLayers.h"

#include "engine/core/World.h"

namespace ZarvoGames {

void GameLayers::Define(engine::World& world) {
  engine::Layers& layers = world.GetLayers();
  layers.Define(Product, ProductLayerName);
  layers.Define(CrushingProduct, CrushingProductLayerName);
  for (int other = 0; other < engine::Layers::kCount; ++other) {
    layers.SetCollision(Product, other, true);
    layers.SetCollision(CrushingProduct, other, true);
  }
}

}  // namespace ZarvoGames
