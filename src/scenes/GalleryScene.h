// "gallery": every product tier and its crushed remains on one screen, grouped by floor, one
// product a row, read from data/products.json so new products show up by themselves. For
// reviewing the art side by side (`pressmora --scene gallery --screenshot x.png`).
#pragma once
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace pressmora {

struct GalleryScene {
  static constexpr const char* kName = "gallery";
  static void Build(engine::World& world);
  // The label of a product from its save key: "IceCreamKey" -> "ICE CREAM".
  static std::string DisplayName(std::string_view saveKey);
};

}  // namespace pressmora
