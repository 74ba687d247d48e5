/*
 * Owns the Box2D world and turns its contacts into component callbacks. FixedStep pulls changed
 * transforms, steps the world, writes moving bodies back, then gathers and delivers. During the
 * step the contact listener mainly counts touches in pairs_, which has one entry for two colliders
 * however many fixtures they have; callbacks wait in pending_ until the world is unlocked and
 * components may change it. A collider that leaves has its exits delivered at once through
 * EndContacts. Queries sync the transforms first, so they see moves made since the last step.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"

namespace engine {

namespace {

// Enough for a few busy floors; beyond this the buffers grow once.
constexpr size_t kReserve = 512;

// Bit n stands for layer n, so mask 10 (binary 1010) accepts layers 1 and 3. The & 31 keeps the
// shift within the width of the mask.
bool InMask(const Collider2D* c, uint32_t mask) { return (mask >> (c->gameObject()->GetLayer() & 31)) & 1u; }

}  // namespace

Physics2D::Physics2D(World& world) : owner_(world), world_(b2Vec2(0.0f, -9.81f)) {
  // The Box2D world and the hook below keep this pointer, so the object must stay at one address.
  world_.SetContactFilter(this);
  world_.SetContactListener(this);
  bodies_.reserve(kReserve);
  colliders_.reserve(kReserve);
  pairs_.reserve(kReserve);
  pending_.reserve(kReserve);
  colliderScratch_.reserve(64);
  owner_.AddHook(Phase::Physics, 0, [this] { FixedStep(); });
}

Physics2D::~Physics2D() = default;

Vec2 Physics2D::GetGravity() const {
  b2Vec2 g = world_.GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
  world_.SetGravity({gravity.x, gravity.y});
  // Sleeping bodies are not integrated and would ignore the new gravity until something else woke
  // them.
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// --- Registry -------------------------------------------------------------------------

void Physics2D::Register(Rigidbody2D* rb) {
  rb->index_ = static_cast<int>(bodies_.size());
  bodies_.push_back(rb);
}

void Physics2D::Unregister(Rigidbody2D* rb) {
  if (rb->index_ < 0) return;
  // The last entry fills the hole: removing A from A, B, C leaves C, B. The index is set to -1
  // only at the end, because when rb is itself the last entry the line after this one writes to
  // rb.
  bodies_[rb->index_] = bodies_.back();
  bodies_[rb->index_]->index_ = rb->index_;
  bodies_.pop_back();
  rb->index_ = -1;
}

void Physics2D::Register(Collider2D* c) {
  c->index_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
  if (c->index_ < 0) return;
  colliders_[c->index_] = colliders_.back();
  colliders_[c->index_]->index_ = c->index_;
  colliders_.pop_back();
  c->index_ = -1;
}

// Wakes the bodies already in contact, which may be losing their support, then those whose bounds
// overlap the shapes where they are now and may have no contact yet.
void Physics2D::WakeAround(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
  struct Query : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
      return true;
    }
  } q;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world_.QueryAABB(&q, f->GetAABB(i));
}

// --- The step ---------------------------------------------------------------------------

void Physics2D::SyncTransforms() {
  // Rigidbodies go first, so that a shape rebuilt on one is created at the body's new place.
  for (Rigidbody2D* rb : bodies_)
    if (rb->transform()->Version() != rb->syncedVersion_) rb->PullTransform();
  for (Collider2D* c : colliders_)
    if (c->transform()->Version() != c->syncedVersion_) c->SyncPlacement();
}

void Physics2D::FixedStep() {
  const float dt = owner_.GetTime().fixedDeltaTime;
  SyncTransforms();
  for (Rigidbody2D* rb : bodies_) rb->BeginMove(dt);
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  shapesSinceStep_ = 0;
  for (Rigidbody2D* rb : bodies_) {
    rb->EndMove();
    // Static bodies follow their transforms and are not written back.
    if (rb->type_ != RigidbodyType2D::Static) rb->PushTransform();
  }
  // Comes after the transforms are written, so callbacks see the positions this step produced.
  GatherCallbacks();
  Deliver(0);
}

void Physics2D::NoteNewShape() {
  // Every kPairEvery-th new shape since the last step pairs what has piled up so far; the rest
  // waits for the step. Pairing changes the contact lists, so it must not run while the world is
  // locked.
  if (++shapesSinceStep_ < kPairEvery || world_.IsLocked()) return;
  shapesSinceStep_ = 0;
  // Only the contact manager's broad-phase update, which creates contacts for new overlaps
  // (through ShouldCollide) and raises no callbacks: those come with the step's collide.
  const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
}

// --- Contacts ---------------------------------------------------------------------------

Collider2D* Physics2D::ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Matches either order, since Box2D decides which fixture comes first. The pointer is good only
// until pairs_ next grows or shrinks.
Physics2D::Pair* Physics2D::FindPair(uint32_t idA, uint32_t idB) {
  for (Pair& p : pairs_)
    if ((p.idA == idA && p.idB == idB) || (p.idA == idB && p.idB == idA)) return &p;
  return nullptr;
}

bool Physics2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const Collider2D* a = ColliderOf(fixtureA);
  const Collider2D* b = ColliderOf(fixtureB);
  // Fixtures without a collider are not subject to the layer table.
  if (!a || !b) return true;
  return owner_.GetLayers().Collides(a->gameObject()->GetLayer(), b->gameObject()->GetLayer());
}

// Box2D calls this while stepping, when the world is locked, so it only records and queues.
void Physics2D::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  Pair* p = FindPair(a->id_, b->id_);
  if (!p) {
    p = &pairs_.emplace_back();
    p->idA = a->id_;
    p->idB = b->id_;
    p->a = a;
    p->b = b;
  }
  const bool trigger = fa->IsSensor() || fb->IsSensor();
  if (p->entered && p->trigger != trigger) {
    // A collider turned into a trigger (or back) while touching: one kind ends, the other
    // begins. Delivered after the step, before the enter.
    Queue(p->trigger ? CallbackType::TriggerExit : CallbackType::CollisionExit, *p);
    p->entered = false;
  }
  p->trigger = trigger;
  // The count must rise before the other tests, for triggers too. If two colliders touch through
  // three fixture pairs it reaches 3, and only the first of them records the contact data.
  if (p->touching++ > 0 || p->entered || p->trigger) return;
  // First touch of a collision: where and how hard, as seen from pair.a to pair.b.
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const int n = contact->GetManifold()->pointCount;
  b2Vec2 point(0, 0);
  for (int i = 0; i < n; ++i) point += wm.points[i];
  // The mean of the manifold's points: (1, 0) and (3, 0) give (2, 0).
  if (n > 0) point *= 1.0f / static_cast<float>(n);
  b2Vec2 rel =
      fb->GetBody()->GetLinearVelocityFromWorldPoint(point) - fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
  b2Vec2 normal = wm.normal;
  // The pair may have been made by a contact that named the two colliders the other way round;
  // flipping keeps the stored values running from pair.a to pair.b.
  if (p->idA != a->id_) {
    normal = -normal;
    rel = -rel;
  }
  p->point = {point.x, point.y};
  p->normal = {normal.x, normal.y};
  p->relativeVelocity = {rel.x, rel.y};
}

void Physics2D::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  // The pair stays even at zero, so a touch that ends and begins again before GatherCallbacks goes
  // unreported. After EndContacts there is no pair to find.
  if (Pair* p = FindPair(a->id_, b->id_); p && p->touching > 0) --p->touching;
}

void Physics2D::PreSolve(b2Contact* contact, const b2Manifold*) {
  const Collider2D* a = ColliderOf(contact->GetFixtureA());
  const Collider2D* b = ColliderOf(contact->GetFixtureB());
  // The effector of a comes first, b's only when a has none. The speed is set even when it is
  // zero, because a contact keeps the last value it was given.
  const SurfaceEffector2D* e = a ? a->effector_.Get() : nullptr;
  if (!e && b) e = b->effector_.Get();
  // The contact's tangent turns with its normal, so one sign serves whichever fixture is
  // the surface (the effector tests cover both orders).
  contact->SetTangentSpeed(e ? e->GetSpeed() : 0.0f);
}

void Physics2D::EndContacts(Collider2D* c) {
  const uint32_t id = c->id_;
  // Only entries from here on are delivered below; earlier ones may belong to a Deliver call still
  // in progress.
  const size_t from = pending_.size();
  for (Pair& p : pairs_)
    if ((p.idA == id || p.idB == id) && p.entered)
      Queue(p.trigger ? CallbackType::TriggerExit : CallbackType::CollisionExit, p);
  // Erased before delivering, so a callback that disables the same collider again cannot queue
  // these exits twice.
  std::erase_if(pairs_, [id](const Pair& p) { return p.idA == id || p.idB == id; });
  // Now, while the leaving collider is still alive (it may be on its way to destruction),
  // even when this happens inside another callback.
  Deliver(from);
}

// --- Callbacks --------------------------------------------------------------------------

void Physics2D::GatherCallbacks() {
  // Compares what is touching now with what was last reported: touching but not entered is an
  // enter, entered but no longer touching is an exit, and both together is a stay, for triggers
  // only. A pair that began and ended in between was never entered and is dropped silently.
  for (Pair& p : pairs_) {
    if (p.touching > 0) {
      if (!p.entered) {
        p.entered = true;
        Queue(p.trigger ? CallbackType::TriggerEnter : CallbackType::CollisionEnter, p);
      } else if (p.trigger) {
        Queue(CallbackType::TriggerStay, p);
      }
    } else if (p.entered) {
      Queue(p.trigger ? CallbackType::TriggerExit : CallbackType::CollisionExit, p);
    }
  }
  std::erase_if(pairs_, [](const Pair& p) { return p.touching <= 0; });
}

void Physics2D::Queue(CallbackType type, const Pair& pair) {
  Pending& e = pending_.emplace_back();
  e.type = type;
  e.a = pair.a;
  e.b = pair.b;
  // The bodies are noted now, because a collider may be detached from its rigidbody before the
  // entry is delivered.
  if (Collider2D* a = pair.a.Get()) e.bodyA = a->attached_;
  if (Collider2D* b = pair.b.Get()) e.bodyB = b->attached_;
  if (type == CallbackType::CollisionEnter) {
    e.point = pair.point;
    e.normal = pair.normal;
    e.relativeVelocity = pair.relativeVelocity;
  }
}

void Physics2D::Deliver(size_t from) {
  // Callbacks may end contacts, which deliver their exits in a nested call and drop them
  // from the queue again before returning here.
  for (size_t i = from; i < pending_.size(); ++i) {
    const Pending p = pending_[i];  // a copy: the queue may grow while delivering
    if (!StillDue(p)) continue;
    DeliverSide(p, true);
    DeliverSide(p, false);
  }
  // Entries before from are left for the outer call that is still walking them.
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(from), pending_.end());
}

bool Physics2D::StillDue(const Pending& p) {
  const Collider2D* a = p.a.Get();
  const Collider2D* b = p.b.Get();
  if (!a || !b) return false;
  // Being disabled is one of the things that cause an exit, so an exit needs only that both
  // colliders still exist.
  if (p.type == CallbackType::TriggerExit || p.type == CallbackType::CollisionExit) return true;
  // A collider that left during delivery has been told of its exit: nothing more.
  return a->IsActiveAndEnabled() && b->IsActiveAndEnabled();
}

void Physics2D::DeliverSide(const Pending& p, bool sideA) {
  Collider2D* self = (sideA ? p.a : p.b).Get();
  if (!self) return;
  // Both objects are looked up before the first delivery, since a callback there may destroy the
  // collider or its body.
  Ref<GameObject> own = self->gameObject();
  Rigidbody2D* body = (sideA ? p.bodyA : p.bodyB).Get();
  Ref<GameObject> bodyObject = body ? body->gameObject() : nullptr;
  DeliverTo(own, p, sideA);
  // With the collider on a child and the rigidbody on its parent both objects are told; when they
  // share one object it is told once.
  if (bodyObject && bodyObject != own) DeliverTo(bodyObject, p, sideA);
}

void Physics2D::DeliverTo(const Ref<GameObject>& target, const Pending& p, bool sideA) {
  GameObject* go = target.Get();
  if (!go) return;
  // The component count is read again each round, because a callback may add or remove components.
  for (int i = 0; i < go->ComponentCount(); ++i) {
    // An earlier callback may have taken the object or either collider away.
    if (!target || !go->IsActiveInHierarchy() || !StillDue(p)) return;
    Component* c = go->ComponentAt(i);
    if (!c || !c->IsActiveAndEnabled()) continue;
    // StillDue has just found both colliders alive, so other can be dereferenced below.
    Collider2D* self = (sideA ? p.a : p.b).Get();
    Collider2D* other = (sideA ? p.b : p.a).Get();
    switch (p.type) {
      case CallbackType::TriggerEnter: c->OnTriggerEnter2D(*other); break;
      case CallbackType::TriggerStay: c->OnTriggerStay2D(*other); break;
      case CallbackType::TriggerExit: c->OnTriggerExit2D(*other); break;
      case CallbackType::CollisionEnter:
      case CallbackType::CollisionExit: {
        Collision2D col;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = (sideA ? p.bodyB : p.bodyA).Get();
        col.otherRigidbody = (sideA ? p.bodyA : p.bodyB).Get();
        col.point = p.point;
        // Stored from a to b; the receiver wants it pointing at itself.
        col.normal = sideA ? -p.normal : p.normal;
        // Stored as b's velocity minus a's, which for a is already incoming minus own. With a at
        // rest and b moving at 3, a is told 3 and b is told -3.
        col.relativeVelocity = sideA ? p.relativeVelocity : -p.relativeVelocity;
        if (p.type == CallbackType::CollisionEnter)
          c->OnCollisionEnter2D(col);
        else
          c->OnCollisionExit2D(col);
        break;
      }
    }
  }
}

// --- Queries ----------------------------------------------------------------------------

int Physics2D::OverlapCircle(Vec2 center, float radius, Collider2D** results, int capacity, uint32_t layerMask) {
  // Written as a negation so that a NaN radius is refused as well.
  if (!results || capacity <= 0 || !(radius >= 0)) return 0;
  SyncTransforms();
  struct Query : b2QueryCallback {
    b2CircleShape circle;
    b2Transform identity;
    Collider2D** results;
    int capacity, count = 0;
    uint32_t mask;
    bool triggers;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!c || (f->IsSensor() && !triggers) || !InMask(c, mask)) return true;
      // A collider with several fixtures is reported once.
      if (std::find(results, results + count, c) != results + count) return true;
      // The world query compares only bounding boxes, so the real shapes are tested here.
      const b2Shape* shape = f->GetShape();
      for (int i = 0; i < shape->GetChildCount(); ++i)
        if (b2TestOverlap(&circle, 0, shape, i, identity, f->GetBody()->GetTransform())) {
          results[count++] = c;
          break;
        }
      // Returning false ends the query, which keeps count from passing the end of results.
      return count < capacity;
    }
  } q;
  q.circle.m_p.Set(center.x, center.y);
  q.circle.m_radius = radius;
  q.identity.SetIdentity();
  q.results = results;
  q.capacity = capacity;
  q.mask = layerMask;
  q.triggers = queriesHitTriggers_;
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  world_.QueryAABB(&q, box);
  return q.count;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  SyncTransforms();
  struct Query : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask;
    bool triggers;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!c || (f->IsSensor() && !triggers) || !InMask(c, mask) || !f->TestPoint(point)) return true;
      // The first match ends the query, so among overlapping colliders the choice follows Box2D's
      // traversal and no sorting order.
      found = c;
      return false;
    }
  } q;
  q.point.Set(point.x, point.y);
  q.mask = layerMask;
  q.triggers = queriesHitTriggers_;
  b2AABB box;
  box.lowerBound = q.point - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = q.point + b2Vec2(b2_epsilon, b2_epsilon);
  world_.QueryAABB(&q, box);
  return q.found;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  RaycastHit2D hit;
  Vec2 dir = direction.Normalized();
  // A zero direction or a distance that is not positive, NaN included, returns the untouched hit.
  if (dir.SqrLength() == 0 || !(distance > 0)) return hit;
  SyncTransforms();
  struct Query : b2RayCastCallback {
    uint32_t mask;
    bool triggers;
    RaycastHit2D* hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = ColliderOf(f);
      // Returning -1 tells Box2D to ignore this fixture and carry on with the ray unclipped.
      if (!c || (f->IsSensor() && !triggers) || !InMask(c, mask)) return -1.0f;
      hit->collider = c;
      hit->point = {point.x, point.y};
      hit->normal = {normal.x, normal.y};
      hit->fraction = fraction;
      // Returning the fraction clips the ray here, so later reports are nearer and may simply
      // overwrite the hit.
      return fraction;  // keep looking for a nearer one
    }
  } q;
  q.mask = layerMask;
  q.triggers = queriesHitTriggers_;
  q.hit = &hit;
  const Vec2 end = origin + dir * distance;
  world_.RayCast(&q, {origin.x, origin.y}, {end.x, end.y});
  // The direction has unit length, so fraction 0.25 of a distance of 8 is 2 world units.
  hit.distance = hit.fraction * distance;
  return hit;
}

}  // namespace engine
