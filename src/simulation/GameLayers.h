// The physics layers and tags the factory relies on. Free products are on "Product" and
// are hit by explosions; caught ones move to "CrushingProduct", out of the explosions' reach.
#pragma once

namespace engine {
class World;
}

namespace ZarvoGames {

class GameLayers {
 public:
  static constexpr int Product = 8;
  static constexpr int CrushingProduct = 9;
  static constexpr const char* ProductLayerName = "Product";
  static constexpr const char* CrushingProductLayerName = "CrushingProduct";
  static constexpr const char* ProductTag = "Product";
  static constexpr const char* CrushingAreaTag = "CrushingArea";

  // Names both layers; every layer keeps colliding with every other, so a caught product
  // still holds back the products behind it and stays on the belt.
  static void Define(engine::World& world);
};

}  // namespace ZarvoGames
