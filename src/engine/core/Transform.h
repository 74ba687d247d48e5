// Placement of a game object in its parent's space, and its place in the hierarchy.
// Rotation is kept as Euler angles in degrees; the 2D placement uses the z turn, and
// turns about x or y show as a foreshortening (cos) of the y or x scale.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  const Life& GetLife() const;

  // Hierarchy.
  Transform* GetParent() const { return parent_; }
  // Keeps the world placement when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[index]; }
  const std::vector<Transform*>& Children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;
  Transform* Root();

  // Local placement.
  Vec3 GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 GetLocalEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e);
  Vec3 GetLocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  // World placement.
  Vec3 GetPosition() const;
  void SetPosition(Vec3 p);
  Vec3 GetEulerAngles() const;  // sums of the turns up the hierarchy
  void SetEulerAngles(Vec3 e);
  float GetRotation() const { return GetEulerAngles().z; }
  void SetRotation(float zDegrees);
  Vec3 GetLossyScale() const;

  void Translate(Vec3 delta) { SetPosition(GetPosition() + delta); }
  void Rotate(Vec3 eulerDelta) { SetLocalEulerAngles(localEuler_ + eulerDelta); }

  const Affine& LocalToWorld() const;
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  Vec2 TransformVector(Vec2 v) const { return LocalToWorld().ApplyVector(v); }

  // Raised on every change of this transform or an ancestor; physics reads it.
  uint32_t Version() const { return version_; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void Detach();
  Affine LocalMatrix() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_ = Vec3::One();
  mutable Affine world_;
  mutable float worldZ_ = 0;
  mutable bool dirty_ = true;
  uint32_t version_ = 0;
};

}  // namespace engine
