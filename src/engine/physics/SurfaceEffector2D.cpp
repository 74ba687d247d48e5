/*
 * Claims its object's colliders through their effector_ while enabled, and wakes touching bodies
 * on enabling and on a speed change.
 */
#include "engine/physics/SurfaceEffector2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

void SurfaceEffector2D::SetSpeed(float speed) {
  // An unchanged speed returns early, so setting it every step does not keep bodies awake.
  if (speed_ == speed) return;
  speed_ = speed;
  if (IsActiveAndEnabled()) WakeTouching();
}

void SurfaceEffector2D::OnEnable() {
  Bind(true);
  WakeTouching();
}

void SurfaceEffector2D::OnDisable() { Bind(false); }

void SurfaceEffector2D::Bind(bool on) {
  GameObject* go = gameObject();
  for (int i = 0; i < go->ComponentCount(); ++i) {
    auto* c = dynamic_cast<Collider2D*>(go->ComponentAt(i));
    if (!c) continue;
    // A collider claimed by another effector is left alone, and only this one's own claims are
    // released.
    if (on && !c->effector_)
      c->effector_ = this;
    else if (!on && c->effector_ == this)
      c->effector_.Reset();
  }
}

void SurfaceEffector2D::WakeTouching() {
  GameObject* go = gameObject();
  for (int i = 0; i < go->ComponentCount(); ++i) {
    auto* c = dynamic_cast<Collider2D*>(go->ComponentAt(i));
    if (!c) continue;
    // The contact list belongs to the whole body, so contacts of its other fixtures are filtered
    // out.
    for (b2Fixture* f : c->fixtures_)
      for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f))
          e->other->SetAwake(true);
  }
}

}  // namespace engine
