/*
 * Keeps the settings of a rigid body in fields and mirrors them into a Box2D body while one
 * exists. Setters store the value and forward it if there is a body, and CreateBody replays the
 * stored values into a new one. Velocity differs: the live body holds it, and the fields only seed
 * the next body. PullTransform and PushTransform copy placement in opposite directions and both
 * record the transform's version. BeginMove and EndMove bracket a world step to carry out moves
 * requested through MovePosition and MoveRotation. The public API speaks degrees, Box2D radians,
 * so angles are converted at each crossing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

void Rigidbody2D::OnEnable() {
  // CreateBody and Register both go through physics_, and the body must exist before colliders are
  // asked to attach to it.
  physics_ = &world().Service<Physics2D>();
  CreateBody();
  physics_->Register(this);
  // Colliders below that sat on their own body or a farther rigidbody move to this one.
  auto& colliders = physics_->ColliderScratch();
  colliders.clear();
  gameObject()->GetComponentsInChildren<Collider2D>(colliders);
  for (Collider2D* c : colliders)
    if (c->IsActiveAndEnabled()) c->RefreshAttachment();
  colliders.clear();
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  auto& colliders = physics_->ColliderScratch();
  colliders.clear();
  // The colliders are gathered before any is detached, so the walk reads an unchanged fixture
  // list. A collider split into several fixtures appears several times there and is kept once.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    if (c && std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
  }
  // Order matters: colliders let go while the body is still valid, and they look for a new one
  // only after body_ is null, so they cannot pick this body again.
  for (Collider2D* c : colliders) c->Detach();
  physics_->Unregister(this);
  DestroyBody();
  // Colliders that stay in the simulation find another body.
  for (Collider2D* c : colliders)
    if (c->IsActiveAndEnabled()) c->Attach();
  colliders.clear();
}

void Rigidbody2D::CreateBody() {
  b2BodyDef def;
  def.type = ToB2(type_);
  Vec3 p = transform()->GetPosition();
  def.position.Set(p.x, p.y);
  def.angle = transform()->GetRotation() * kDeg2Rad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.gravityScale = gravityScale_;
  def.enabled = simulated_;
  // Lets code that holds only the b2Body find its component.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = physics_->GetB2World().CreateBody(&def);
  ApplyMass();
  // The body was just built from this transform, so the current version counts as already synced.
  syncedVersion_ = transform()->Version();
  wasAwake_ = true;
}

void Rigidbody2D::DestroyBody() {
  physics_->GetB2World().DestroyBody(body_);
  body_ = nullptr;
  // Motion and pending moves end with the body. A velocity set after this point, while there is no
  // body, is what the next CreateBody starts with.
  velocity_ = {};
  angularVelocity_ = 0;
  moving_ = turning_ = false;
}

// ResetMassData first derives mass, centre and inertia from the fixtures, so repeated calls start
// from fresh values and do not scale an already scaled result.
void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  body_->ResetMassData();
  if (useAutoMass_) return;
  // Keep the colliders' centre and the shape of the inertia, scaled to the set mass.
  b2MassData md;
  body_->GetMassData(&md);
  const float c2 = b2Dot(md.center, md.center);
  // Box2D gives the inertia about the body's origin, so the share due to the centre's distance is
  // removed before scaling and added back after. With mass 2, inertia 5 and a centre 1 away, a set
  // mass of 4 gives (5 - 2) * 2 = 6 about the centre and 6 + 4 = 10 about the origin. The mass
  // test avoids dividing by zero when no fixture adds mass.
  const float centreInertia = md.mass > 0 ? (md.I - md.mass * c2) * (mass_ / md.mass) : 0;
  md.mass = mass_;
  md.I = centreInertia > 0 ? centreInertia + mass_ * c2 : 0;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  // SetType makes Box2D recompute the mass from the fixtures, so a mass set by hand has to be
  // applied again.
  ApplyMass();
}

Vec2 Rigidbody2D::GetVelocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_)
    body_->SetLinearVelocity(ToB2(v));
  else
    velocity_ = v;
}

float Rigidbody2D::GetAngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_)
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  else
    angularVelocity_ = degreesPerSecond;
}

// An impulse changes the velocity at once, while a force acts over the next step. Both wake the
// body, and Box2D ignores both on bodies that are not dynamic.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body_) {
    Log::Warning("AddForce on '%s' without a body", gameObject()->GetName().c_str());
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!body_) {
    Log::Warning("AddForceAtPosition on '%s' without a body", gameObject()->GetName().c_str());
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) {
    Log::Warning("AddTorque on '%s' without a body", gameObject()->GetName().c_str());
    return;
  }
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // A sleeping body is not integrated, so without waking it would not respond to the new
    // gravity.
    body_->SetAwake(true);
  }
}

float Rigidbody2D::GetMass() const {
  // Box2D reports 0 for static and kinematic bodies; those answer with the stored mass instead.
  if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  if (mass <= 0) {
    Log::Warning("mass %g of '%s' ignored: it must be above 0", mass, gameObject()->GetName().c_str());
    return;
  }
  mass_ = mass;
  // With auto mass on, the value is only stored and takes effect once auto mass is turned off.
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
  useAutoMass_ = autoMass;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  // SetFixedRotation also recomputes the mass from the fixtures, which would drop a mass set by
  // hand.
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (body_) body_->SetEnabled(simulated);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

// With a body this only records the target, so a later call before the step replaces an earlier
// one. Without a body there is no step to wait for and the transform is set directly.
void Rigidbody2D::MovePosition(Vec2 target) {
  if (!body_) {
    SetPosition(target);
    return;
  }
  moving_ = true;
  moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!body_) {
    SetRotation(degrees);
    return;
  }
  turning_ = true;
  turnTarget_ = degrees;
}

Vec2 Rigidbody2D::GetPosition() const { return body_ ? FromB2(body_->GetPosition()) : transform()->GetPosition().xy(); }

void Rigidbody2D::SetPosition(Vec2 p) {
  Vec3 at = transform()->GetPosition();
  // The transform is written first because PullTransform reads the placement back from it; z is
  // kept, as the body has none.
  transform()->SetPosition({p.x, p.y, at.z});
  if (body_) PullTransform();
}

float Rigidbody2D::GetRotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform()->GetRotation(); }

void Rigidbody2D::SetRotation(float degrees) {
  transform()->SetRotation(degrees);
  if (body_) PullTransform();
}

// Requires a body. Copies position and rotation together, whichever of them changed.
void Rigidbody2D::PullTransform() {
  Vec3 p = transform()->GetPosition();
  body_->SetTransform({p.x, p.y}, transform()->GetRotation() * kDeg2Rad);
  if (type_ != RigidbodyType2D::Static)
    body_->SetAwake(true);
  else
    physics_->WakeAround(body_);
  // Marks this version as seen, so the same change is not taken for a new one.
  syncedVersion_ = transform()->Version();
}

void Rigidbody2D::PushTransform() {
  const bool awake = body_->IsAwake();
  // A body that fell asleep during the step still gets one last write, so its transform ends at
  // the resting place; after that it is skipped until it wakes.
  const bool write = (awake || wasAwake_) && body_->IsEnabled();
  wasAwake_ = awake;
  if (!write) return;
  Transform* t = transform();
  const b2Vec2& p = body_->GetPosition();
  Vec3 at = t->GetPosition();
  // The setters are called only on a real difference, which leaves the transform alone when the
  // body stayed put.
  if (at.x != p.x || at.y != p.y) t->SetPosition({p.x, p.y, at.z});
  const float degrees = body_->GetAngle() * kRad2Deg;
  if (t->GetRotation() != degrees) t->SetRotation(degrees);
  // The writes above are the body's own, so their version is recorded and they do not come back as
  // a teleport.
  syncedVersion_ = t->Version();
}

void Rigidbody2D::BeginMove(float dt) {
  if (!body_ || dt <= 0) return;
  if (moving_) {
    savedVelocity_ = FromB2(body_->GetLinearVelocity());
    // Picks the velocity that covers the distance in one step: from x = 1 to x = 1.5 with dt 0.02
    // it is 25 units per second.
    body_->SetLinearVelocity(ToB2((moveTarget_ - FromB2(body_->GetPosition())) / dt));
  }
  if (turning_) {
    savedAngularVelocity_ = body_->GetAngularVelocity();
    // Angles are not wrapped: from 350 degrees a target of 370 turns 20 forward, a target of 10
    // turns 340 back.
    body_->SetAngularVelocity((turnTarget_ * kDeg2Rad - body_->GetAngle()) / dt);
  }
}

// body_ needs no check here: the flags are set only while a body exists, and DestroyBody clears
// them.
void Rigidbody2D::EndMove() {
  if (!moving_ && !turning_) return;
  // The travel velocity was only a means to reach the target, so the one saved in BeginMove
  // returns and the body does not coast on.
  if (moving_) body_->SetLinearVelocity(ToB2(savedVelocity_));
  if (turning_) body_->SetAngularVelocity(savedAngularVelocity_);
  // Box2D caps a step's travel at 2 units; nothing blocks a kinematic body, so it lands
  // exactly where it was sent.
  if (type_ == RigidbodyType2D::Kinematic)
    body_->SetTransform(moving_ ? ToB2(moveTarget_) : body_->GetPosition(),
                        turning_ ? turnTarget_ * kDeg2Rad : body_->GetAngle());
  // Each request lasts one step; a steady motion needs a new target before every step.
  moving_ = turning_ = false;
}

}  // namespace engine
