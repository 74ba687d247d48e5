// A product on a floor's line: carried by the belt while free, caught when it is inside the
// crushing area of a machine that is going down (whether it walked in on the way down or was
// already there when the machine turned), then flattened (or held, for the timed kind) until
// it counts as crushed. A product never caught runs off the line unpaid.
#pragma once
#include <cstdint>

#include "common/PoolableObject.h"
#include "model/economy/IdleProductDetails.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "simulation/sound/SoundHandle.h"

class ProductDetail;
class SpriteDetail;

namespace ZarvoGames {

class MachineMoving;
class ProductShadow;

class IdleProduct : public PoolableObject {
 public:
  static constexpr float kSpawnHeight = 0.5f;  // local y above the spawn point
  static constexpr float kEndOfLine = 11.5f;   // local x past which a free product leaves
  // How far below its line a free product leaves too: one a blast threw off the line falls
  // past the floor and would fall for ever.
  static constexpr float kFallenBelowLine = 2.0f;

  engine::Event<IdleProduct*> OnCrushed;  // the floor pays (listeners: the floor)
  engine::Event<IdleProduct*> OnStucked;  // caught under a machine

  bool CanMove() const { return canMove; }
  const ProductDetail* GetProductDetail() const { return productDetail; }
  float LinePos() const { return linePos; }
  void SetLinePos(float y) { linePos = y; }
  IdleProductDetails* GetProductDetails() const { return idleProductDetails; }
  // Whether its item is owned on the floor the camera targets; false without floors.
  bool ItemActiveInCurrentFloor() const;
  const SpriteDetail* GetLastSelectedSprite() const { return selectedSprite; }
  MachineMoving* LastPressedMachine() const { return lastPressedMachine.Get(); }
  float CrushWaitTimer() const { return crushWaitTimer; }

  // Gives the product its item: the tier's detail (forcedTier >= 0 overrides the tier the
  // level gives), a random look of that tier and a shadow from the pool.
  void SetIdleProductDetails(IdleProductDetails* item, int forcedTier = -1);

  void Init() override;
  void CleanUp() override;
  // The crush step: pays through OnCrushed, plays the crush sound, returns to the pool.
  virtual void OnCollision();

  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override { TryCatch(other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { TryCatch(other); }

 private:
  // Catches the product if it is free and other is the crushing area of a machine that is
  // striking down.
  void TryCatch(engine::Collider2D& other);
  void Catch(engine::GameObject* area, MachineMoving* machine);
  void Flatten();
  // Plays sound by the shared cool-down rule; returns the object or null.
  SoundObject* PlayCoolDownSound(AudioTypes sound);
  void SetSprite();

  bool canMove = true;
  const ProductDetail* productDetail = nullptr;
  float linePos = 0;
  IdleProductDetails* idleProductDetails = nullptr;
  engine::Ref<engine::GameObject> otherObject;
  float destY = 0;
  engine::Ref<ProductShadow> shadow;
  const SpriteDetail* selectedSprite = nullptr;
  SoundHandle productStuckSound;
  float crushWaitTimer = 0;
  engine::Ref<MachineMoving> lastPressedMachine;
};

}  // namespace ZarvoGames
