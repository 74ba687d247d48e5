// The game screen the benchmarks measure: the real GameScene, headless, with four open floors,
// every floor's products owned (all but the dynamite, whose blasts would come and go) and an
// operator on each floor, so the machines stroke without taps. Thirty products rest on each
// floor's belt in three rows, the line held so the count stays (a moving line carries only a
// handful past an operator). Built from a seeded store, so every run starts alike.
#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/World.h"

namespace engine {
class KeyValueStore;
}

class StandardScene {
 public:
  static constexpr size_t kProductsPerFloor = 30;
  // The game at this output size; draws only when asked (SetDrawEveryFrame).
  explicit StandardScene(int width = 540, int height = 960);
  // Writes the scene's progress (floors, products, operators) into a store.
  static void SeedStore(engine::KeyValueStore& store);
  engine::World& GetWorld() { return *world_; }
  // One headless frame (1/60 s).
  void Frame() { world_->Frame(1 / 60.0f); }
  // Fills the belts, lets them settle, fills them again and warms every cache.
  void Settle();
  void Frames(int count);
  // Products on the lines now (active objects tagged "Product").
  int ProductsOnLines() const;

 private:
  void TopUp();
  std::unique_ptr<engine::World> world_;
};
