// Small scene builders and a callback recorder for the physics tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::testkit {

// Counts every physics callback its object receives.
struct Recorder : Component {
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionExit = 0;
  std::string lastOther;
  Collision2D lastCollision;
  std::function<void(Collider2D&)> onTriggerEnter;  // a test's reaction, if any

  void OnTriggerEnter2D(Collider2D& other) override {
    ++triggerEnter;
    lastOther = other.gameObject()->GetName();
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay2D(Collider2D&) override { ++triggerStay; }
  void OnTriggerExit2D(Collider2D& other) override {
    ++triggerExit;
    lastOther = other.gameObject()->GetName();
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++collisionEnter;
    lastCollision = c;
  }
  void OnCollisionExit2D(const Collision2D&) override { ++collisionExit; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Physics2D& Physics() { return w.Service<Physics2D>(); }

  GameObject* Object(const char* name, Vec2 at) {
    GameObject* go = w.CreateGameObject(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    return go;
  }
  // A box collider, with a rigidbody of the given type unless it is static scenery.
  BoxCollider2D* Box(const char* name, Vec2 at, Vec2 size, bool withBody,
                     RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* go = Object(name, at);
    if (withBody) go->AddComponent<Rigidbody2D>()->SetBodyType(type);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  BoxCollider2D* Trigger(const char* name, Vec2 at, Vec2 size) {
    BoxCollider2D* box = Box(name, at, size, false);
    box->SetTrigger(true);
    return box;
  }
  // A dynamic box that floats where it is put.
  Rigidbody2D* Floating(const char* name, Vec2 at, Vec2 size = {1, 1}) {
    auto* rb = Box(name, at, size, true)->gameObject()->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    return rb;
  }
  static Recorder* Record(Component* c) { return c->gameObject()->AddComponent<Recorder>(); }
  void Step(int n = 1) {
    // 1/50 s per frame: exactly one fixed step each.
    for (int i = 0; i < n; ++i) w.Frame(0.02f);
  }
  static Vec2 Pos(Component* c) { return c->transform()->GetPosition().xy(); }

  World w;
};

}  // namespace engine::testkit
