// A Box2D body driven by its object's transform. Colliders on this object and its
// children attach to it. The body exists while the component is enabled on an active
// object; its settings survive a disable, its motion does not.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D GetBodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);

  Vec2 GetVelocity() const;
  void SetVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  float GetAngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  float GetGravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // With auto mass the mass follows the colliders' areas and densities; without it the
  // colliders only shape the inertia and the mass is the one set here.
  float GetMass() const;
  void SetMass(float mass);
  bool GetUseAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool autoMass);
  float GetDrag() const { return drag_; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool GetFreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated neither moves, collides nor shows in queries.
  bool IsSimulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  // Moves the body to the target during the next step, pushing what is in the way
  // (for kinematic bodies).
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);

  // The body's placement; setting it teleports both the body and the transform.
  Vec2 GetPosition() const;
  void SetPosition(Vec2 p);
  float GetRotation() const;
  void SetRotation(float degrees);

  b2Body* GetBody() const { return body_; }

 private:
  friend class Physics2D;
  friend class Collider2D;

  void OnEnable() override;
  void OnDisable() override;

  void CreateBody();
  void DestroyBody();
  // Fixtures changed: reapply the mass when it is not automatic.
  void ApplyMass();
  void PullTransform();  // transform -> body
  void PushTransform();  // body -> transform
  void BeginMove(float dt);
  void EndMove();

  Physics2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
  int index_ = -1;  // slot in the physics registry
  uint32_t syncedVersion_ = 0;
  bool wasAwake_ = false;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_;  // kept while there is no body
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;

  bool moving_ = false;
  bool turning_ = false;
  Vec2 moveTarget_;
  float turnTarget_ = 0;
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;
};

}  // namespace engine
