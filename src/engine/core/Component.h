// Base of every scene component. The world calls the lifecycle in this order:
// Awake (first activation) -> OnEnable -> Start (before its first step) ->
// FixedUpdate / Update / LateUpdate -> OnDisable -> OnDestroy.
#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  World& world() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and awake.
  bool IsActiveAndEnabled() const { return active_; }
  bool IsDestroying() const { return destroying_; }

  // Lower runs earlier in every phase; creation order breaks ties.
  virtual int ExecutionOrder() const { return 0; }

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Hierarchy changes: this object got another parent; a child of this object came, went or
  // moved among its siblings.
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnApplicationQuit() {}

  // Physics callbacks (to components of both objects).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // Routines run on this component (whoever starts them).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Listens to an event for as long as this component lives.
  template <class... Args, class Fn>
  ListenerId Listen(Event<Args...>& event, Fn&& fn) {
    return event.Add(std::forward<Fn>(fn), GetLife());
  }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  uint64_t seq_ = 0;
  int order_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool active_ = false;
  bool started_ = false;
  bool queuedStart_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
