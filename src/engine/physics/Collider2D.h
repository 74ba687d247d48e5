// Base of the 2D colliders. A collider puts its shapes on the body of the nearest enabled
// Rigidbody2D on its object or an ancestor; with none it gets a static body of its own
// that follows its transform. Shapes are built in the body's space from the collider's
// placement and lossy scale, and rebuilt only when those change.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Physics2D;
class Rigidbody2D;
class SurfaceEffector2D;

class Collider2D : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 GetOffset() const { return offset_; }
  void SetOffset(Vec2 offset);
  float GetFriction() const { return friction_; }
  void SetFriction(float friction);
  float GetBounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  float GetDensity() const { return density_; }
  void SetDensity(float density);

  // World axis-aligned bounds of the shapes (an empty rectangle at the object without any).
  Rect Bounds();
  bool OverlapPoint(Vec2 point);
  // The rigidbody this collider is attached to, or null for a collider on its own body.
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // Whether the collider takes part in the simulation now.
  bool HasShapes() const { return !fixtures_.empty(); }

 protected:
  // Adds the shapes: local points, moved by the offset, map to the body's space by toBody.
  virtual void BuildShapes(const Affine& toBody) = 0;
  // Adds one shape as a fixture with this collider's material.
  void AddShape(const b2Shape& shape);
  // A property of the shape changed: rebuild now if it is in the simulation.
  void Rebuild();
  // How much a length of the collider grows on the body: the larger axis scale.
  static float ScaleOf(const Affine& toBody);
  // Polygon points that Box2D accepts as one convex piece: 3..8 points, not degenerate.
  static bool IsUsablePolygon(const Vec2* points, int count);

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  friend class SurfaceEffector2D;

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;

  Rigidbody2D* FindRigidbody() const;
  // Finds its body (a rigidbody's or its own) and builds the shapes on it.
  void Attach();
  void Detach();
  b2Body* Body() const;
  void DestroyShapes();
  void CreateShapes();
  // The transform's placement in the body's space.
  Affine ComputeToBody() const;
  // Re-attaches when the nearest rigidbody changed.
  void RefreshAttachment();
  // Called by the physics before a step when the transform changed: follows it with its
  // own body, rebuilds when its scale or place on the body changed.
  void SyncPlacement();
  // Brings this collider (and its rigidbody) up to date with the transforms.
  void SyncNow();
  void Refilter();
  void WakeNeighbours();

  Physics2D* physics_ = nullptr;
  uint32_t id_ = 0;
  int index_ = -1;
  Rigidbody2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body when no rigidbody is found
  std::vector<b2Fixture*> fixtures_;
  Affine toBody_;
  uint32_t syncedVersion_ = 0;
  Ref<SurfaceEffector2D> effector_;

  bool isTrigger_ = false;
  Vec2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
};

}  // namespace engine
