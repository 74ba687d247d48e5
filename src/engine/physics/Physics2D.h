// The 2D physics of a world (1 unit = 1 metre): owns the Box2D world, steps it inside every
// fixed step, keeps bodies and transforms in step, filters contacts through the layer
// matrix and delivers trigger and collision callbacks after the step.
//
// Per fixed step (Phase::Physics, after FixedUpdate): transforms changed since the last
// step are pushed to their bodies (teleport), colliders whose scale or placement on their
// body changed are rebuilt, the world steps, moving bodies are written back to their
// transforms, then the callbacks gathered during the step are delivered.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class World;
class GameObject;
class Collider2D;
class Rigidbody2D;

class Physics2D : private b2ContactFilter, private b2ContactListener {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  Vec2 GetGravity() const;
  void SetGravity(Vec2 gravity);
  // Whether queries report trigger colliders (they do by default).
  bool GetQueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // Colliders on layers in the mask whose shape overlaps the circle, written to the
  // caller's buffer; returns how many were written (at most capacity). Allocates nothing.
  int OverlapCircle(Vec2 center, float radius, Collider2D** results, int capacity, uint32_t layerMask = kAllLayers);
  // A collider on a layer in the mask whose shape contains the point, or null.
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  // The nearest collider on a layer in the mask along the ray.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1.0e4f, uint32_t layerMask = kAllLayers);

  // Pushes changed transforms to their bodies now (queries do this themselves).
  void SyncTransforms();

  b2World& GetB2World() { return world_; }
  int BodyCount() const { return world_.GetBodyCount(); }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;

  enum class CallbackType : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

  // Two colliders touching through one or more of their fixtures.
  struct Pair {
    uint32_t idA = 0, idB = 0;
    Ref<Collider2D> a, b;
    int touching = 0;  // fixture contacts currently touching
    bool trigger = false;
    bool entered = false;                  // enter delivered
    Vec2 point, normal, relativeVelocity;  // at first touch; normal from a to b
  };

  // A callback waiting to be delivered to both sides.
  struct Pending {
    CallbackType type;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> bodyA, bodyB;  // captured when queued: colliders may detach meanwhile
    Vec2 point, normal, relativeVelocity;
  };

  void FixedStep();
  void GatherCallbacks();
  void Queue(CallbackType type, const Pair& pair);
  void Deliver(size_t from);
  static bool StillDue(const Pending& p);
  void DeliverSide(const Pending& p, bool sideA);
  void DeliverTo(const Ref<GameObject>& target, const Pending& p, bool sideA);

  // Used by the components.
  uint32_t NextColliderId() { return ++lastColliderId_; }
  void Register(Rigidbody2D* rb);
  void Unregister(Rigidbody2D* rb);
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  // The collider is leaving the simulation: its contacts end now, with exit callbacks.
  void EndContacts(Collider2D* c);
  std::vector<Collider2D*>& ColliderScratch() { return colliderScratch_; }
  // A fixture was made. Box2D keeps every shape made since the last step in a list that each
  // removal scans, so making and putting away n objects between two steps (a pool filling at
  // start) would cost n^2; past kPairEvery shapes their pairs are found at once, as the next
  // step would first do, and the list starts again.
  static constexpr int kPairEvery = 1024;
  void NoteNewShape();
  // Box2D does not update contacts between a static body and sleeping ones: after moving
  // a static body, wake what it touched and what it now overlaps.
  void WakeAround(b2Body* body);

  Pair* FindPair(uint32_t idA, uint32_t idB);
  static Collider2D* ColliderOf(b2Fixture* f);

  // b2ContactFilter, b2ContactListener.
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  World& owner_;
  b2World world_;
  bool queriesHitTriggers_ = true;
  uint32_t lastColliderId_ = 0;
  int shapesSinceStep_ = 0;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Pair> pairs_;
  std::vector<Pending> pending_;
  std::vector<Collider2D*> colliderScratch_;
};

}  // namespace engine
