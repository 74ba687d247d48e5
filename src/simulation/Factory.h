// One floor of the factory: ties its production queue, line and machine together, opens
// when unlocked, turns spawn requests into products on the line and decides the outcome
// of every crush (effects, explosions, the special product's signal, money and experience).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "model/FactorySettings.h"

class IdleProductDetails;
class SpriteDetail;

namespace engine {
class CanvasGroup;
class Collider2D;
}  // namespace engine

namespace ZarvoGames {

class IdleProduct;
class MachineMoving;
class PoolableObject;
class ProductFactory;
class ProductionLineMoving;
class Shake;
namespace Economy {
class ShutterUnlockAnimation;
}  // namespace Economy
namespace Bonus {
class FrenzyModeParticleHandler;
}

class Factory : public engine::Component {
 public:
  static constexpr int kExplosionCapacity = 10;
  static constexpr float kPushForce = 60000;
  static constexpr float kPushRadius = 15;
  static constexpr float kShakeDuration = 0.25f;
  static constexpr float kUnlockPanelDelay = 1.75f;

  // Products of this floor out of the pool, in spawn order.
  std::vector<engine::Ref<IdleProduct>> SpawnedProducts;

  engine::Ref<ProductFactory> productionFactory;  // its object is also the spawn point
  engine::Ref<ProductionLineMoving> productionLine;
  engine::Ref<MachineMoving> machine;
  engine::Ref<Economy::ShutterUnlockAnimation> shutterAnimation;
  engine::Ref<engine::GameObject> factoryContainer;  // hidden while the floor is locked
  engine::Ref<Shake> shake;
  int32_t FloorNumber = 0;  // also the floor's place in the factory manager's list
  engine::Event<> OnSpecialItemCrush;
  // Raised kUnlockPanelDelay after an animated unlock starts: the market panel comes back
  // (the scene wires the panel, a layer above).
  engine::Event<> OnUnlockPanelDue;
  engine::Ref<Bonus::FrenzyModeParticleHandler> frenzyParticles;
  engine::Ref<engine::CanvasGroup> zoomFloorCanvas;  // the overlay of the floor's zoom button
  engine::Ref<engine::Transform> bonusAppearPos;  // where a requested special product appears

  // The floor's row of the factory manager's setup (a default row without one).
  FactorySettings GetFactorySettings() const;
  int32_t RequiredLevel() const { return GetFactorySettings().RequiredLevel; }
  double UnlockPrice() const { return GetFactorySettings().UnlockPrice; }
  // Every floor at or below the stored highest unlocked floor; floor 0 always.
  bool IsFactoryUnlocked() const;

  // The player paid the unlock: store this floor as the highest unlocked one and open it.
  void OnUnlockButtonClick();
  void UnlockFactory(bool withAnim);
  void OpenFactory(bool isAnimating);
  void InsertNewProduct(IdleProductDetails* product);
  void UpgradeMachineSize();
  // The zoom button: the camera moves to this floor, even when it is already the target.
  void OnZoomFloorButtonTap();
  MachineMoving* GetMachine() const { return machine.Get(); }
  ProductFactory* GetProductionFactory() const { return productionFactory.Get(); }

  // The crush outcome of one of this floor's products.
  void OnProductCrushed(IdleProduct* product);
  virtual void ParticleEffect(int32_t particle, engine::Vec3 position);
  virtual void SplashEffect(const SpriteDetail& spriteDetail, engine::Vec3 effectPosition,
                            engine::Vec3 productPosition);
  // Pays and removes the free products within radius (at most 10 of them).
  void DestructiveExplosion(engine::Vec3 position, float radius);
  // Pushes every free product away.
  void Explosion(engine::Vec3 position);
  void HandleExpAndMoney(IdleProduct* product);
  // 1.2 x the largest power among the floor's owned products; 0 with none.
  double GetSpecialItemPower();

  void Awake() override;
  void Start() override;

 private:
  struct Listeners {
    engine::ListenerId crushed = 0, stucked = 0, deactivate = 0;
  };
  void SpawnProduct(IdleProductDetails* item, bool special);
  void OnProductDeactivated(PoolableObject* pooled);
  void OnProductStucked(IdleProduct* product);
  engine::Routine UnlockAnimation();
  engine::Routine FirstProduct();
  engine::Routine FrenzyWatcher();

  bool isOpen = false;  // opened since the scene started: its line and machine are shown
  std::array<engine::Collider2D*, kExplosionCapacity> productsToExplode{};
  std::vector<Listeners> productListeners;  // parallel to SpawnedProducts
  std::vector<IdleProductDetails*> activeScratch;
};

}  // namespace ZarvoGames
