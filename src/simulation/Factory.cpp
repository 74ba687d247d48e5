/*
 * Runs one floor: opens it, puts queued products on its line and turns crushes into effects,
 * experience and money. The queue's events lead to SpawnProduct, which takes a product from the
 * pool and listens to it; its stuck, crushed and deactivated events then come back here.
 * SpawnedProducts and productListeners are parallel lists, so an index must mean the same product
 * in both. Products are accepted only after OpenFactory has set isOpen and while the stored floor
 * index covers this floor.
 */
#include "simulation/Factory.h"

#include <algorithm>

#include "model/bonus/BoostManager.h"
#include "simulation/bonus/FrenzyModeParticleHandler.h"
#include "common/ObjectPooler.h"
#include "common/ZarvoExtensionMethods.h"
#include "model/economy/IdleProductDetails.h"
#include "model/economy/MarketManager.h"
#include "model/economy/MoneyManager.h"
#include "model/economy/ProductDetail.h"
#include "simulation/economy/ShutterUnlockAnimation.h"
#include "model/economy/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/haptic/ZarvoHapticManager.h"
#include "simulation/CrushSoundRecords.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameLayers.h"
#include "simulation/IdleProduct.h"
#include "simulation/ProductFactory.h"
#include "simulation/ProductionLineMoving.h"
#include "simulation/effects/ParticleManager.h"
#include "simulation/effects/Shake.h"
#include "simulation/effects/SplatterSystem.h"
#include "simulation/MachineMoving.h"
#include "simulation/sound/SoundManager.h"
#include "model/tutorial/TutorialManager.h"

namespace ZarvoGames {

using Tutorial::TutorialManager;
using Tutorial::TutorialStep;

namespace {
// Single-precision factors widened to double, as the rewards have always been computed.
constexpr double kExperienceFactor = static_cast<double>(0.3f);
constexpr double kSpecialPowerFactor = static_cast<double>(1.2f);
}  // namespace

// --- Floor state ------------------------------------------------------------------------

FactorySettings Factory::GetFactorySettings() const {
  FactoryManager* manager = FactoryManager::Instance();
  if (!manager) return {};
  const auto& rows = manager->factorySetup.Factories;
  // A floor number outside the table yields default settings, as does a missing manager.
  if (FloorNumber < 0 || FloorNumber >= static_cast<int>(rows.size())) return {};
  return rows[FloorNumber];
}

bool Factory::IsFactoryUnlocked() const {
  UserDataManager* user = UserDataManager::Instance();
  // The stored value is the highest unlocked index, not a count: with 2 stored, floors 0 to 2 are
  // unlocked. Without user data it counts as 0, which leaves the ground floor open.
  return (user ? user->GetUnlockedFactories() : 0) >= FloorNumber;
}

void Factory::Awake() {
  // Room set aside up front, so the lists do not reallocate during play until they outgrow it.
  SpawnedProducts.reserve(32);
  productListeners.reserve(32);
  activeScratch.reserve(16);
  productsToExplode.fill(nullptr);
}

void Factory::Start() {
  if (ProductFactory* queue = productionFactory.Get()) {
    Listen(queue->OnProductSpawn, [this](IdleProductDetails* item) { SpawnProduct(item, false); });
    Listen(queue->OnSpecialProductSpawn, [this](IdleProductDetails* item) { SpawnProduct(item, true); });
  }
  if (IsFactoryUnlocked()) {
    // A floor already paid for opens at once, without the shutter's animation.
    OpenFactory(false);
  } else if (factoryContainer) {
    factoryContainer->SetActive(false);
  }
  StartRoutine(FrenzyWatcher());
}

void Factory::OnUnlockButtonClick() {
  // A floor skipped on the way up can still be opened later; it must not lower the stored
  // index below a floor already paid for.
  if (UserDataManager* user = UserDataManager::Instance())
    user->SetUnlockedFactories(std::max(user->GetUnlockedFactories(), FloorNumber));
  StartRoutine(UnlockAnimation());
}

void Factory::UnlockFactory(bool withAnim) {
  if (withAnim)
    StartRoutine(UnlockAnimation());
  else
    OpenFactory(false);
}

engine::Routine Factory::UnlockAnimation() {
  if (shutterAnimation) shutterAnimation->StartAnimation();
  // The floor opens while the shutter is still moving; just the panel's event waits for the delay.
  OpenFactory(true);
  co_await engine::WaitForSeconds(kUnlockPanelDelay);
  OnUnlockPanelDue.Raise();
}

void Factory::OpenFactory(bool isAnimating) {
  // Without an animation the shutter is put straight into its end state. During one it is left
  // alone, as finishing it here would cut the movement short.
  if (!isAnimating && shutterAnimation) shutterAnimation->FinalizeAnimation();
  isOpen = true;
  if (factoryContainer) factoryContainer->SetActive(true);
  StartRoutine(FirstProduct());
}

engine::Routine Factory::FirstProduct() {
  // Lets the other work of this frame finish before the manager and the queue are read.
  co_await engine::WaitForEndOfFrame();
  FactoryManager* manager = FactoryManager::Instance();
  // The ground floor gets no gift, and neither does a floor opened while the target floor is still
  // 0.
  if (FloorNumber <= 0 || !manager || manager->TargetFloor() <= 0) co_return;
  ProductFactory* queue = productionFactory.Get();
  if (!queue || queue->AvailableProducts().empty()) {
    engine::Log::Error("floor %d has no products to give", FloorNumber);
    co_return;
  }
  IdleProductDetails* first = queue->AvailableProducts().front();
  // A skipped floor counts as open once a higher one is: its products may be bought before
  // its shutter is lifted, and the gift must neither take their levels back nor queue a
  // product its queue already holds.
  if (first->GetCurrentLevel() >= 0) co_return;
  // The level is reset before the product is queued, and the market display is refreshed last so
  // that it shows the finished state.
  first->ResetLevel();
  InsertNewProduct(first);
  if (Economy::MarketManager* market = Economy::MarketManager::Instance()) market->UpdateMarketUI();
}

void Factory::InsertNewProduct(IdleProductDetails* product) {
  if (productionFactory) productionFactory->InsertNewProduct(product);
}

void Factory::UpgradeMachineSize() {
  if (machine) machine->UpdateMachineSize();
}

void Factory::OnZoomFloorButtonTap() {
  if (FactoryManager* manager = FactoryManager::Instance()) {
    manager->SetTargetFloor(FloorNumber);
    manager->StartMoving();
  }
}

engine::Routine Factory::FrenzyWatcher() {
  // Remembers the state seen last, so the particles are started or stopped on a change and not at
  // each check. With one check a second, the effect can trail the boost by about a second.
  bool isFrenzyActive = false;
  for (;;) {
    Bonus::BoostManager* boosts = Bonus::BoostManager::Instance();
    const bool frenzy = boosts && boosts->IsBoostActive(Bonus::BoosterType::ManagerFrenzy);
    Bonus::FrenzyModeParticleHandler* particles = frenzyParticles.Get();
    const bool shown = particles && particles->gameObject()->IsActiveInHierarchy();
    if (!isFrenzyActive && frenzy) {
      isFrenzyActive = true;
      if (shown) particles->StartParticles();
    } else if (isFrenzyActive && !frenzy) {
      isFrenzyActive = false;
      if (shown) particles->StopParticles();
    }
    co_await engine::WaitForSeconds(1);
  }
}

// --- Products on the line ----------------------------------------------------------------

void Factory::SpawnProduct(IdleProductDetails* item, bool special) {
  // The queue runs on every floor; a floor behind its shutter (locked, or counted open while
  // a higher floor was paid for first) has no line to put a product on.
  if (!isOpen || !IsFactoryUnlocked() || !item || !item->Setup || !item->Setup->ObjectDetail) return;
  const auto& tiers = item->Setup->ObjectDetail->SpriteDetails;
  if (tiers.empty()) return;
  // A special product takes the look of the first tier whatever the item's level, which is why an
  // empty list has to be ruled out first.
  const ProductDetail& detail = special ? tiers.front() : *item->GetEvolutionDetail();
  ObjectPooler* pool = ObjectPooler::Instance();
  IdleProduct* product = pool ? pool->GetPooledObject<IdleProduct>(detail.PoolKey) : nullptr;
  // When the pool has nothing to give, this spawn is dropped; nothing has been recorded yet that
  // would need undoing.
  if (!product) return;
  if (productionFactory) product->transform()->SetParent(productionFactory->transform(), false);
  if (special) product->transform()->Translate({-1, 0, 0});
  product->SetIdleProductDetails(item, special ? 0 : -1);
  SpawnedProducts.emplace_back(product);
  if (productionLine && productionLine->ProductionLineTransform)
    product->SetLinePos(productionLine->ProductionLineTransform->GetPosition().y);
  // The ids are stored at the index the product has just taken in SpawnedProducts, so that
  // OnProductDeactivated can remove exactly these listeners.
  Listeners ids;
  ids.crushed = Listen(product->OnCrushed, [this](IdleProduct* p) { OnProductCrushed(p); });
  ids.deactivate = Listen(product->OnDeactivate, [this](PoolableObject* p) { OnProductDeactivated(p); });
  ids.stucked = Listen(product->OnStucked, [this](IdleProduct* p) { OnProductStucked(p); });
  productListeners.push_back(ids);
}

void Factory::OnProductDeactivated(PoolableObject* pooled) {
  auto* product = dynamic_cast<IdleProduct*>(pooled);
  if (!product) return;
  for (size_t i = 0; i < SpawnedProducts.size(); ++i) {
    if (SpawnedProducts[i].Get() != product) continue;
    // The object goes back to a pool and is used again. A listener left on it would handle the
    // next crush a second time and pay for it twice.
    product->OnCrushed.Remove(productListeners[i].crushed);
    product->OnDeactivate.Remove(productListeners[i].deactivate);
    product->OnStucked.Remove(productListeners[i].stucked);
    // Both lists lose the same index; erasing from one alone would pair later products with the
    // wrong listeners.
    SpawnedProducts.erase(SpawnedProducts.begin() + static_cast<std::ptrdiff_t>(i));
    productListeners.erase(productListeners.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void Factory::OnProductStucked(IdleProduct* /*product*/) {
  // A count and not a flag, since several products can be stuck at once; OnProductCrushed takes
  // one off.
  if (productionLine) productionLine->LineStuckCount += 1;
}

// --- Crush outcome -----------------------------------------------------------------------

void Factory::OnProductCrushed(IdleProduct* product) {
  // During the operator step of the tutorial, crushes are its progress, counted no further than
  // the number it asks for.
  if (TutorialManager::IsTutorialInProgress() &&
      TutorialManager::CurrentTutorialStep() == TutorialStep::HireOperator) {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->TutorialStepCount() < Tutorial::kHireOperatorCrushes)
      TutorialManager::IncrementTutorialStepCount(TutorialStep::HireOperator);
  }
  FactoryManager* manager = FactoryManager::Instance();
  // Other floors go on crushing out of view, so just the active one is felt.
  if (manager && manager->ActiveFactory() == this) Haptic::ZarvoHapticManager::Haptic(Haptic::HapticTypes::LightImpact);
  if (productionLine) productionLine->LineStuckCount -= 1;

  const ProductDetail* detail = product->GetProductDetail();
  const engine::Vec3 productPosition = product->transform()->GetPosition();
  // Splashes and remains belong on the belt, not at the product's centre; without a belt the
  // product's own height serves.
  const float lineY = productionLine && productionLine->ProductionLineTransform
                          ? productionLine->ProductionLineTransform->GetPosition().y
                          : productPosition.y;
  const engine::Vec3 effectPosition{productPosition.x, lineY, 0};
  if (detail) {
    const SpriteDetail* look = product->GetLastSelectedSprite();
    if (detail->HasParticles) ParticleEffect(detail->Particle, productPosition);
    if (detail->HasSplashEffect && look) SplashEffect(*look, effectPosition, productPosition);
    if (detail->HasCrushedItem && look && productionLine) productionLine->CrushEffect(look->CrushedImage, effectPosition);
    if (detail->HasExplosion) {
      // The crushing blast comes first and takes away the products within its radius, so the push
      // that follows acts on those left.
      if (detail->explosionRadius > 0) DestructiveExplosion(effectPosition, detail->explosionRadius);
      Explosion(effectPosition);
    }
    if (detail->IsSpecialProduct) {
      ParticleManager::SpecialParticleAt(productPosition);
      if (OnSpecialItemCrush.HasListeners()) OnSpecialItemCrush.Raise();
    }
  }
  // Payment does not depend on the looks: a product without detail shows no effect but still goes
  // through here.
  HandleExpAndMoney(product);
}

void Factory::ParticleEffect(int32_t particle, engine::Vec3 position) {
  ParticleManager::CrushParticleAt(position + engine::Vec3{0, 0.5f, 0}, particle);
}

void Factory::SplashEffect(const SpriteDetail& spriteDetail, engine::Vec3 effectPosition,
                           engine::Vec3 /*productPosition*/) {
  // Drawn once, so the particles and the stain on the machine have the same colour.
  const engine::Color color = spriteDetail.GetRandomColor();
  ParticleManager::SplashParticleAt(effectPosition, color);
  if (MachineMoving* m = machine.Get(); m && m->MachineSplashTransform) {
    engine::Transform* stainParent = m->MachineSplashTransform.Get();
    // The stain takes its x from the impact and its height from the machine part it is attached
    // to.
    SplatterSystem::LeaveSplatter({effectPosition.x, stainParent->GetPosition().y, 0}, color, stainParent);
  }
  if (productionLine) productionLine->LeaveSplashOnProductLine(spriteDetail, effectPosition);
}

void Factory::DestructiveExplosion(engine::Vec3 position, float radius) {
  engine::World& w = world();
  // One bit for the product layer, so colliders on other layers do not use up places in the
  // buffer.
  const uint32_t mask = 1u << GameLayers::Product;
  // The buffer has a fixed size: products beyond kExplosionCapacity are not crushed by this blast.
  const int hits = w.Service<engine::Physics2D>().OverlapCircle(position.xy(), radius, productsToExplode.data(),
                                                                kExplosionCapacity, mask);
  // The record belongs to the world, so blasts on different floors share one cool-down.
  SoundCoolDown& record = w.Service<CrushSoundRecords>().factory;
  for (int i = 0; i < hits; ++i) {
    engine::Collider2D* c = productsToExplode[i];
    productsToExplode[i] = nullptr;
    // The collider may sit on a child object, so the search starts at the body's owner and goes up
    // from there.
    engine::GameObject* owner = c->attachedRigidbody() ? c->attachedRigidbody()->gameObject() : c->gameObject();
    IdleProduct* q = owner->GetComponentInParent<IdleProduct>();
    if (!q || !q->IsHandedOut() || !q->CanMove()) continue;  // returned earlier in this explosion
    const ProductDetail* e = q->GetProductDetail();
    if (e && e->HasExplosion) {
      HandleExpAndMoney(q);  // paid quietly: explosives do not set each other off
      q->Deactivate();
      continue;
    }
    // With no listener nobody would pay for the crush, so the product stays on the line.
    if (!q->OnCrushed.HasListeners()) continue;
    if (e) {
      const float now = static_cast<float>(engine::Time::GameTime());
      const bool special = e->IsSpecialProduct;
      if (record.ShouldPlay(e->CrushSound, special, special || (q && q->ItemActiveInCurrentFloor()),
                            now)) {
        SoundManager::PlaySound(e->CrushSound, 1.0f);
        // Noted right after playing, so the next product in this loop is already judged against
        // it.
        record.Record(e->CrushSound, now);
      }
    }
    // Raised before the product goes back, because OnProductCrushed reads its position and
    // details. That handler runs inside this loop, but explosives were dealt with above, so it
    // cannot start another blast and overwrite the buffer in use.
    q->OnCrushed.Raise(q);
    q->Deactivate();
  }
  if (shake) shake->shakeDuration = kShakeDuration;
}

void Factory::Explosion(engine::Vec3 position) {
  for (const engine::Ref<IdleProduct>& ref : SpawnedProducts) {
    IdleProduct* p = ref.Get();
    // Products that can no longer move are left out of the push.
    if (!p || !p->CanMove()) continue;
    if (engine::Rigidbody2D* body = p->rigidbody2d())
      ZarvoExtensionMethods::AddExplosionForce(*body, kPushForce, position, kPushRadius);
  }
  // Assigned and not added, so a crushing blast followed by this push still shakes for one
  // kShakeDuration.
  if (shake) shake->shakeDuration = kShakeDuration;
}

void Factory::HandleExpAndMoney(IdleProduct* product) {
  IdleProductDetails* item = product->GetProductDetails();
  FactoryManager* manager = FactoryManager::Instance();
  double amount = 0;
  // The special product is known by its address, as the manager holds one shared record for it;
  // its worth comes from this floor's products. Without an item the amount stays 0. An amount of
  // 100 brings 100 money and about 30 experience.
  if (manager && item == &manager->SpecialProductDetails)
    amount = GetSpecialItemPower();
  else if (item)
    amount = item->GetCurrentPower();
  if (UserDataManager* user = UserDataManager::Instance())
    user->SetCurrentExp(user->GetCurrentExp() + amount * kExperienceFactor);
  Economy::MoneyManager::AddMoney(amount, product->transform()->GetPosition().y);
}

double Factory::GetSpecialItemPower() {
  Economy::MarketManager* market = Economy::MarketManager::Instance();
  if (!market) return 0;
  // A member list is handed over for the result, which saves a new one at each special crush.
  market->GetActiveProductsForFloor(FloorNumber, activeScratch);
  // With nothing active on the floor there is no power to go by, and front() below needs at least
  // one entry.
  if (activeScratch.empty()) return 0;
  double best = activeScratch.front()->GetCurrentPower();
  for (IdleProductDetails* p : activeScratch) best = std::max(best, p->GetCurrentPower());
  // For example, active powers of 10, 50 and 30 make the special product worth about 60.
  return best * kSpecialPowerFactor;
}

}  // namespace ZarvoGames
