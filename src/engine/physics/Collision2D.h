// What a collision callback is told. Seen from the receiving object: `collider` is the
// incoming one, `otherCollider` the receiver's own. The pointers are valid only during
// the callback.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
  Collider2D* collider = nullptr;         // the incoming collider
  Collider2D* otherCollider = nullptr;    // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;       // body of the incoming collider, if any
  Rigidbody2D* otherRigidbody = nullptr;  // body of the receiver's collider, if any
  Vec2 point;                             // world contact point (zero on exit)
  Vec2 normal;                            // points from the incoming collider towards the receiver
  Vec2 relativeVelocity;                  // incoming minus own velocity at the contact, at first touch

  // The incoming collider's object.
  GameObject* gameObject() const;
};

}  // namespace engine
