/*
 * Ties a collider's active life to Box2D fixtures. OnEnable registers it, then Attach chooses a
 * body and CreateShapes calls the subclass's BuildShapes, which comes back through AddShape;
 * OnDisable takes this down again. Property setters go through Rebuild, which swaps the fixtures
 * on the same body. Transform changes go through SyncPlacement, which compares the new placement
 * with toBody_ and remembers the transform version it has followed.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"

namespace engine {

namespace {

// The tolerance grows with the entry: around 0 it is 0.00001, around 99 it is 0.001.
bool Near(const Affine& m, const Affine& n) {
  auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * (1.0f + std::fabs(x)); };
  return close(m.a, n.a) && close(m.b, n.b) && close(m.c, n.c) && close(m.d, n.d) && close(m.tx, n.tx) &&
         close(m.ty, n.ty);
}

}  // namespace

void Collider2D::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  Rebuild();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  Rebuild();
}

void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  Rebuild();  // contacts mix the material when they are made
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  Rebuild();
}

void Collider2D::SetDensity(float density) {
  density_ = density < 0 ? 0 : density;
  Rebuild();
}

void Collider2D::Awake() {
  physics_ = &world().Service<Physics2D>();
  id_ = physics_->NextColliderId();
  Listen(gameObject()->LayerChanged(), [this](GameObject*) { Refilter(); });
}

void Collider2D::OnEnable() {
  physics_->Register(this);
  GameObject* go = gameObject();
  // The first active effector on the same object wins; Physics2D::PreSolve reads it for each
  // contact.
  for (int i = 0; i < go->ComponentCount(); ++i)
    if (auto* e = dynamic_cast<SurfaceEffector2D*>(go->ComponentAt(i)); e && e->IsActiveAndEnabled()) {
      effector_ = e;
      break;
    }
  Attach();
}

void Collider2D::OnDisable() {
  // Exits go out first, while attached_ is still set, because Queue reads it for the callback.
  // This also drops the pairs, so the contacts ended by Detach find nothing left to count down.
  physics_->EndContacts(this);
  Detach();
  physics_->Unregister(this);
  effector_.Reset();
}

b2Body* Collider2D::Body() const { return attached_ ? attached_->GetBody() : ownBody_; }

// Searches from the collider's own object upwards, so the nearest one wins. A rigidbody that is
// enabled but has no Box2D body yet is passed over.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (Transform* t = transform(); t; t = t->GetParent()) {
    GameObject* go = t->gameObject();
    for (int i = 0; i < go->ComponentCount(); ++i)
      if (auto* rb = dynamic_cast<Rigidbody2D*>(go->ComponentAt(i)); rb && rb->IsActiveAndEnabled() && rb->GetBody())
        return rb;
  }
  return nullptr;
}

void Collider2D::Attach() {
  attached_ = FindRigidbody();
  if (!attached_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = transform()->GetPosition();
    def.position.Set(p.x, p.y);
    def.angle = transform()->GetRotation() * kDeg2Rad;
    ownBody_ = physics_->GetB2World().CreateBody(&def);
  }
  CreateShapes();
  // Marks this placement as followed, so the next sync does not repeat the work.
  syncedVersion_ = transform()->Version();
}

void Collider2D::Detach() {
  // Must come before the body goes: destroying a body frees its fixtures too, which would leave
  // fixtures_ dangling.
  DestroyShapes();
  if (ownBody_) {
    physics_->GetB2World().DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  attached_ = nullptr;
}

void Collider2D::RefreshAttachment() {
  Rigidbody2D* rb = FindRigidbody();
  // Without the Body() test a collider that has no body yet would be skipped, since null equals
  // null.
  if (Body() && rb == attached_) return;
  Detach();
  Attach();
}

Affine Collider2D::ComputeToBody() const {
  const Transform* frame = attached_ ? attached_->transform() : transform();
  // Box2D bodies have no scale, so the frame is given scale 1 and the transform's own scale stays
  // in the result, to be built into the shapes. An unparented collider of scale 2 on its own body
  // gets a pure scaling by 2.
  Affine body = Affine::TRS(frame->GetPosition().xy(), frame->GetRotation(), {1, 1});
  return body.Inverse() * transform()->LocalToWorld();
}

void Collider2D::CreateShapes() {
  b2Body* body = Body();
  if (!body) return;
  toBody_ = ComputeToBody();
  BuildShapes(toBody_);
  // The mass depends on the fixtures, so it is applied again after they are added and after they
  // are removed.
  if (attached_) attached_->ApplyMass();
  WakeNeighbours();
}

void Collider2D::WakeNeighbours() {
  b2Body* body = Body();
  if (!body) return;
  // Contacts update only where a moving body is awake.
  if (body->GetType() == b2_staticBody)
    physics_->WakeAround(body);
  else
    body->SetAwake(true);
}

void Collider2D::DestroyShapes() {
  b2Body* body = Body();
  if (body)
    for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
  fixtures_.clear();
  if (attached_) attached_->ApplyMass();
}

// Destroying the fixtures ends their Box2D contacts, but Physics2D keeps the pair as entered until
// its next step. If the new shapes touch again in that step and the trigger state is the same, the
// receivers see no exit and enter.
void Collider2D::Rebuild() {
  if (!IsActiveAndEnabled() || !Body()) return;
  DestroyShapes();
  CreateShapes();
}

void Collider2D::AddShape(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.density = density_;
  def.isSensor = isTrigger_;
  // Physics2D::ColliderOf reads this pointer back, so the fixtures must not outlive the collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixtures_.push_back(Body()->CreateFixture(&def));
  physics_->NoteNewShape();
}

void Collider2D::SyncPlacement() {
  syncedVersion_ = transform()->Version();
  if (!Body()) return;
  if (ownBody_) {
    Vec3 p = transform()->GetPosition();
    ownBody_->SetTransform({p.x, p.y}, transform()->GetRotation() * kDeg2Rad);
  }
  // Products are squashed by scaling every step: rebuild only when the shape really changed.
  if (!Near(ComputeToBody(), toBody_)) {
    DestroyShapes();
    CreateShapes();
  } else if (ownBody_) {
    // Moving a body does not wake those resting on it; the other branch wakes them through
    // CreateShapes.
    WakeNeighbours();
  }
}

void Collider2D::SyncNow() {
  if (!IsActiveAndEnabled()) return;
  // The body is placed first, because bounds and point tests read its Box2D transform.
  if (attached_ && attached_->transform()->Version() != attached_->syncedVersion_) attached_->PullTransform();
  if (transform()->Version() != syncedVersion_) SyncPlacement();
}

void Collider2D::Refilter() {
  // Makes Box2D ask ShouldCollide again for existing contacts, now with the new layer.
  for (b2Fixture* f : fixtures_) f->Refilter();
  WakeNeighbours();
}

Rect Collider2D::Bounds() {
  SyncNow();
  b2Body* body = Body();
  if (!body || fixtures_.empty()) {
    Vec3 p = transform()->GetPosition();
    return {p.x, p.y, 0, 0};
  }
  b2AABB box;
  // An inside-out box, so the first Combine takes over the first shape's bounds whole.
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  for (b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int i = 0; i < shape->GetChildCount(); ++i) {
      b2AABB a;
      shape->ComputeAABB(&a, body->GetTransform(), i);
      // The polygon skin is a contact margin, not part of the shape.
      if (shape->GetType() == b2Shape::e_polygon || shape->GetType() == b2Shape::e_edge) {
        const b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
        a.lowerBound += skin;
        a.upperBound -= skin;
      }
      box.Combine(a);
    }
  }
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 point) {
  SyncNow();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({point.x, point.y})) return true;
  return false;
}

// The lengths of the two mapped axes, whatever the rotation: a = 3, b = 4, c = 0, d = 2 gives 5
// and 2, so 5.
float Collider2D::ScaleOf(const Affine& m) {
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

bool Collider2D::IsUsablePolygon(const Vec2* p, int n) {
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  // Box2D welds points closer than half the slop and gives up on slivers.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if ((p[i] - p[j]).SqrLength() < b2_linearSlop * b2_linearSlop) return false;
  float area2 = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    // The shoelace sum gives twice the signed area: a unit square comes to 2 or -2 by its winding,
    // and the absolute value below accepts both.
    area2 += a.x * b.y - b.x * a.y;
  }
  return std::fabs(area2) * 0.5f >= b2_linearSlop * b2_linearSlop;
}

}  // namespace engine
