/*
 * Ties an object's components and its place in the transform tree to the world. Attaching a
 * component, switching the object on or off and changing its parent all end in a refresh by the
 * world, and activity is passed down the tree from parent to child.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  layerChanged_.Raise(this);
}

Scene* GameObject::GetScene() const {
  // Only roots hold scene_, so climb to the root first.
  const Transform* t = &transform_;
  while (t->GetParent()) t = t->GetParent();
  return t->gameObject()->scene_;
}

int GameObject::ComponentCount() const { return static_cast<int>(components_.size()); }
Component* GameObject::ComponentAt(int index) const { return components_[index].get(); }

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // A null answer kept from an earlier lookup would hide the new component.
  ForgetLookups();
  world_.Register(raw);
  world_.RefreshComponent(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchyActive();
}

void GameObject::OnParentChanged(bool wasRoot) {
  if (wasRoot && transform_.GetParent()) scene_ = nullptr;
  // An object that has just become a root joins the active scene, not the one its old root was in.
  if (!wasRoot && !transform_.GetParent()) scene_ = world_.Scenes().Active();
  RefreshHierarchyActive();
  // Goes by index and rereads the size, since a callback may add components and reallocate the
  // vector.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i].get(); c && !c->destroyed_) c->OnTransformParentChanged();
}

void GameObject::OnChildrenChanged() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i].get(); c && !c->destroyed_) c->OnTransformChildrenChanged();
}

void GameObject::RefreshHierarchyActive() {
  const Transform* p = transform_.GetParent();
  bool want = activeSelf_ && !destroying_ && (!p || p->gameObject()->activeInHierarchy_);
  // Children depend on this object only through activeInHierarchy_, so if it is unchanged the
  // whole subtree can be skipped.
  if (want == activeInHierarchy_) return;
  // Must be set before the recursion below, because each child reads its parent's flag.
  activeInHierarchy_ = want;
  // Deactivation reaches the children before this object; activation this object first.
  if (!want) {
    for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->owner_->RefreshHierarchyActive();
    world_.RefreshObject(this);
  } else {
    world_.RefreshObject(this);
    for (size_t i = 0; i < transform_.children_.size(); ++i) transform_.children_[i]->owner_->RefreshHierarchyActive();
  }
}

}  // namespace engine
