/*
 * Takes a pooled product from its drop onto the belt to its crush or its removal at the line's
 * end. Init and SetIdleProductDetails prepare it, TryCatch hands it to a striking machine, and
 * FixedUpdate then times or flattens it until OnCollision finishes it. canMove divides the two
 * phases: true while the product is free, false once caught. Catch adds the product's MinusFactor
 * to the machine and OnCollision takes the same amount off, so the two must stay paired.
 */
#include "simulation/IdleProduct.h"

#include <algorithm>

#include "common/ObjectPooler.h"
#include "model/economy/MarketManager.h"
#include "model/economy/ProductDetail.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/system/Random.h"
#include "simulation/CollisionTracker.h"
#include "simulation/CrushSoundRecords.h"
#include "simulation/FactoryManager.h"
#include "simulation/GameLayers.h"
#include "simulation/ProductShadow.h"
#include "simulation/MachineMoving.h"
#include "simulation/sound/SoundManager.h"

namespace ZarvoGames {

// Needed on each reuse: Catch clears canMove and changes the layer, and CleanUp restores neither.
void IdleProduct::Init() {
  transform()->SetLocalPosition({0, kSpawnHeight, 0});
  canMove = true;
  if (engine::Rigidbody2D* body = rigidbody2d()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
  gameObject()->SetLayer(GameLayers::Product);
}

// A forcedTier of 0 or more overrides the item's own tier and is capped at the last one: 7 with 5
// tiers picks index 4. A negative value uses the evolution tier. Details and sprite are cleared
// first, so an item without a setup cannot keep those of the previous use.
void IdleProduct::SetIdleProductDetails(IdleProductDetails* item, int forcedTier) {
  idleProductDetails = item;
  productDetail = nullptr;
  selectedSprite = nullptr;
  if (item && item->Setup && item->Setup->ObjectDetail && !item->Setup->ObjectDetail->SpriteDetails.empty()) {
    const auto& tiers = item->Setup->ObjectDetail->SpriteDetails;
    const int tier = forcedTier >= 0 ? std::min(forcedTier, static_cast<int>(tiers.size()) - 1)
                                     : item->GetEvolutionTier();
    productDetail = &tiers[tier];
    selectedSprite = productDetail->SelectRandomSprite();
  }
  SetSprite();
  if (ObjectPooler* pool = ObjectPooler::Instance()) {
    if (ProductShadow* s = pool->GetPooledObject<ProductShadow>()) {
      // The shadow becomes a sibling, not a child, so flattening the product does not scale its
      // shadow too.
      s->transform()->SetParent(transform()->GetParent(), false);
      s->transform()->SetPosition(transform()->GetPosition());
      shadow = s;
    }
  }
}

void IdleProduct::SetSprite() {
  engine::SpriteRenderer* renderer = spriteRenderer();
  if (!renderer || !selectedSprite || selectedSprite->Image.empty()) return;
  // A name missing from the library leaves the template's sprite in place.
  if (const engine::Sprite* sprite = world().Service<engine::SpriteLibrary>().Get(selectedSprite->Image))
    renderer->SetSprite(sprite);
}

// Only a free product touching a crushing area whose machine is striking is caught. Once Catch has
// cleared canMove, further contacts are ignored, so MinusFactor is not added twice.
void IdleProduct::TryCatch(engine::Collider2D& other) {
  if (!gameObject()->IsActiveInHierarchy() || !canMove) return;
  engine::GameObject* area = other.gameObject();
  if (!area->CompareTag(GameLayers::CrushingAreaTag)) return;
  CollisionTracker* tracker = area->GetComponent<CollisionTracker>();
  MachineMoving* machine = tracker ? tracker->MachineMoving.Get() : nullptr;
  if (!machine || !machine->IsStriking()) return;
  Catch(area, machine);
}

void IdleProduct::Catch(engine::GameObject* area, MachineMoving* machine) {
  canMove = false;
  otherObject = area;
  lastPressedMachine = machine;
  if (productDetail) machine->MinusFactor += productDetail->MinusFactor;
  if (OnStucked.HasListeners()) {
    OnStucked.Raise(this);
    if (productDetail) productStuckSound = PlayCoolDownSound(productDetail->StuckSound);
  }
  crushWaitTimer = 0;
  const float halfHeight = spriteRenderer() ? spriteRenderer()->GetBounds().extents.y : 0.0f;
  // Remembers the height of the bottom edge: a centre at 2 with a half height of 0.5 gives 1.5.
  // Flatten keeps the product standing there as it shrinks.
  destY = transform()->GetPosition().y - halfHeight;
  if (engine::Rigidbody2D* body = rigidbody2d()) {
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetVelocity({0, 0});
  }
  gameObject()->SetLayer(GameLayers::CrushingProduct);
}

SoundObject* IdleProduct::PlayCoolDownSound(AudioTypes sound) {
  SoundCoolDown& record = world().Service<CrushSoundRecords>().product;
  const float now = static_cast<float>(engine::Time::GameTime());
  const bool special = productDetail && productDetail->IsSpecialProduct;
  // A special product passes as active whichever floor is shown; others must be active on the
  // target floor.
  if (!record.ShouldPlay(sound, special, special || ItemActiveInCurrentFloor(), now))
    return nullptr;
  SoundObject* played = SoundManager::PlaySound(sound, world().Service<engine::Random>().Range(0.9f, 1.1f));
  // Recorded only when the sound was really requested, so a refused one does not prolong the
  // cool-down.
  record.Record(sound, now);
  return played;
}

void IdleProduct::FixedUpdate() {
  if (engine::SpriteRenderer* renderer = spriteRenderer(); renderer && shadow) {
    const engine::Vec3 p = transform()->GetPosition();
    shadow->CalculateShadow(renderer->GetBounds().extents, {p.x, linePos, 0});
  }
  // A free product goes back to the pool without a crush, and so without OnCrushed, once it passes
  // the end of the line or falls too far below the belt.
  if (canMove) {
    if (transform()->GetLocalPosition().x > kEndOfLine || transform()->GetPosition().y < linePos - kFallenBelowLine)
      Deactivate();
    return;
  }
  if (!productDetail) return;
  // Timed products wait out CrushTime in fixed steps and Regular ones follow the machine down;
  // another crush type is left alone here.
  if (productDetail->CrushType == ProductCrushType::Timed) {
    crushWaitTimer += engine::Time::FixedDeltaTime();
    if (crushWaitTimer >= productDetail->CrushTime) OnCollision();
  } else if (productDetail->CrushType == ProductCrushType::Regular) {
    Flatten();
  }
}

void IdleProduct::Flatten() {
  engine::GameObject* area = otherObject.Get();
  if (!area) return;
  // The area's height above the line, capped at 1, becomes the vertical scale. At 0.4, t is 0.6,
  // and a multiplier of 0.5 widens the product to 1.3. While the area is still higher than 1 the
  // scale stays at 1.
  const float m = std::min(1.0f, area->transform()->GetPosition().y - linePos);
  if (transform()->GetLocalScale().y < m) {  // the area has risen again, off the flattened product
    OnCollision();
    return;
  }
  const float t = engine::Mathf::InverseLerp(1.0f, 0.0f, m);
  transform()->SetLocalScale({1 + t * productDetail->HorizontalExtendMultiplier, m, 1});
  const float halfHeight = spriteRenderer() ? spriteRenderer()->GetBounds().extents.y : 0.0f;
  const engine::Vec3 p = transform()->GetPosition();
  // The bounds are read after scaling, so the centre sinks with the shrinking half height: a
  // bottom at 1.5 and a half height of 0.2 put it at 1.7.
  transform()->SetPosition({p.x, destY + halfHeight, p.z});
  if (transform()->GetLocalScale().y <= productDetail->LimitCollision) OnCollision();
}

void IdleProduct::OnCollision() {
  if (!IsHandedOut()) return;  // already crushed in this step
  if (MachineMoving* machine = lastPressedMachine.Get(); machine && productDetail)
    machine->MinusFactor -= productDetail->MinusFactor;
  lastPressedMachine.Reset();
  if (OnCrushed.HasListeners()) {
    // Listeners run before Deactivate, while the product still has its details and position.
    OnCrushed.Raise(this);
    productStuckSound.Stop();
    if (productDetail) PlayCoolDownSound(productDetail->CrushSound);
  }
  Deactivate();
}

void IdleProduct::CleanUp() {
  OnCrushed.RemoveAll();
  OnStucked.RemoveAll();
  // The shadow is returned only if it is still handed out, since it may have gone back to the pool
  // by itself.
  if (ProductShadow* s = shadow.Get(); s && s->IsHandedOut()) s->Deactivate();
  shadow.Reset();
  productStuckSound.Reset();
  otherObject.Reset();
  lastPressedMachine.Reset();
  transform()->SetLocalPosition({0, 0, 0});
  // Undoes the flattening, so the next use starts at full size.
  transform()->SetLocalScale({1, 1, 1});
  transform()->SetLocalEulerAngles({0, 0, 0});
}

bool IdleProduct::ItemActiveInCurrentFloor() const {
  FactoryManager* floors = FactoryManager::Instance();
  // Without a factory manager the item counts as inactive, which leaves sounds to special
  // products.
  return floors && Economy::MarketManager::ItemActiveInCurrentFloor(idleProductDetails, floors->TargetFloor());
}

}  // namespace ZarvoGames
