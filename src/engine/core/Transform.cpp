/*
 * Maintains a tree of 2D transforms with cached world matrices. Setters change local values and
 * mark the whole subtree dirty; LocalToWorld rebuilds a matrix, and any dirty ancestors, when it
 * is next read. World-space setters convert through the parent into local values. Changes to the
 * tree also notify the owning GameObjects, after the links are in place.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// Shares the owner's token, so a Ref to a transform reads as null once its object is dead.
const Life& Transform::GetLife() const { return owner_->GetLife(); }

void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  // Goes on through children that are already dirty, so that their version_ also counts this
  // change.
  for (Transform* c : children_) c->MarkDirty();
}

Affine Transform::LocalMatrix() const {
  // Turning about x or y foreshortens the y or x axis: enough for card flips in 2D.
  float sx = localScale_.x * std::cos(localEuler_.y * kDeg2Rad);
  // The cosine shrinks the axis: a turn of 60 degrees about x halves the height, and 180 degrees
  // mirrors it.
  float sy = localScale_.y * std::cos(localEuler_.x * kDeg2Rad);
  return Affine::TRS(localPosition_.xy(), localEuler_.z, {sx, sy});
}

const Affine& Transform::LocalToWorld() const {
  if (dirty_) {
    if (parent_) {
      world_ = parent_->LocalToWorld() * LocalMatrix();
      // Depth is simply added and ignores parent scale. The parent's worldZ_ is current here
      // because LocalToWorld has just been called on it.
      worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
      world_ = LocalMatrix();
      worldZ_ = localPosition_.z;
    }
    dirty_ = false;
  }
  return world_;
}

// Setting the value a transform already has changes nothing: physics and caches stay put.
void Transform::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
  if (e == localEuler_) return;
  localEuler_ = e;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::GetPosition() const {
  const Affine& m = LocalToWorld();
  return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vec3 p) {
  if (parent_) {
    // Undoes the parent's matrix: under a parent at x = 10 with scale 2, world x = 14 becomes
    // local (14 - 10) / 2 = 2.
    Vec2 local = parent_->LocalToWorld().Inverse().Apply(p.xy());
    parent_->LocalToWorld();
    localPosition_ = {local.x, local.y, p.z - parent_->worldZ_};
  } else {
    localPosition_ = p;
  }
  MarkDirty();
}

// Adds up the angles along the parent chain without wrapping, so 270 under 180 reads as 450.
Vec3 Transform::GetEulerAngles() const {
  Vec3 e = localEuler_;
  for (const Transform* t = parent_; t; t = t->parent_) e += t->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vec3 e) {
  Vec3 parentTurn = parent_ ? parent_->GetEulerAngles() : Vec3{};
  SetLocalEulerAngles(e - parentTurn);
}

// Sets the world z angle and keeps the world x and y angles.
void Transform::SetRotation(float zDegrees) {
  Vec3 e = GetEulerAngles();
  e.z = zDegrees;
  SetEulerAngles(e);
}

// Multiplies scales axis by axis up the chain, ignoring any rotation between the levels.
Vec3 Transform::GetLossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) {
    s.x *= t->localScale_.x;
    s.y *= t->localScale_.y;
    s.z *= t->localScale_.z;
  }
  return s;
}

// Unlinks without marking dirty or notifying; SetParent does both afterwards. A child must be
// listed in its parent's children_, or the erase has no valid target.
void Transform::Detach() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
  // World values are read before relinking, since afterwards they would be computed through the
  // new parent.
  Vec3 pos = GetPosition();
  Vec3 euler = GetEulerAngles();
  Vec3 scale = GetLossyScale();
  bool wasRoot = parent_ == nullptr;
  Transform* old = parent_;
  Detach();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 ps = parent ? parent->GetLossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // World scale 2 under a parent of scale 4 gives local 0.5. On an axis where the parent's scale
    // is 0, the world value is kept as the local one.
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    localEuler_ = euler - (parent ? parent->GetEulerAngles() : Vec3{});
    MarkDirty();
    SetPosition(pos);
  } else {
    // The local values stay as they are, so the object may move in world space.
    MarkDirty();
  }
  owner_->OnParentChanged(wasRoot);
  if (old) old->owner_->OnChildrenChanged();
  if (parent_) parent_->owner_->OnChildrenChanged();
}

// Walks one level per path segment, as in "Body/Arm", taking the first direct child with that
// name. A missing segment or an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_->GetName() == name) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto at = std::find(sib.begin(), sib.end(), this);
  const int from = static_cast<int>(at - sib.begin());
  sib.erase(at);
  // The index applies to the list without this element: moving A to 2 in A, B, C, D gives B, C, A,
  // D. Clamping is what lets SetAsLastSibling pass a huge number.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  // Order does not affect the matrix, so the version changes but the cache stays valid.
  ++version_;
  if (index != from) parent_->owner_->OnChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform is not its own child, which is why SetParent tests for itself separately.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace engine
