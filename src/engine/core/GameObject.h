// A named node of the scene with a transform and components.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
struct Scene;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer);
  // Raised when the layer changes (colliders refilter).
  Event<GameObject*>& LayerChanged() { return layerChanged_; }

  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }
  bool IsDestroying() const { return destroying_; }

  // The scene of its root object.
  Scene* GetScene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first component that is a T. The answer (a null one too) is kept per class until a
  // component is added or destroyed, so the lookups on the frame's hot paths (layout, drawing,
  // touch) cost a short scan instead of a dynamic_cast per component.
  template <class T>
  T* GetComponent() const {
    const void* key = &kClassKey<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = FindComponent<T>();
    lookups_.push_back({key, found});
    return found;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (c && !c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.Children())
      if (T* t = c->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* c : transform_.Children())
      c->gameObject()->template GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->GetParent())
      if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
  }
  int ComponentCount() const;
  Component* ComponentAt(int index) const;

 private:
  template <class T>
  static constexpr char kClassKey = 0;  // one address per class
  struct Lookup {
    const void* key;
    void* found;  // a T* for the key's T, or null
  };
  template <class T>
  T* FindComponent() const {
    for (const auto& c : components_)
      if (c && !c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  void ForgetLookups() { lookups_.clear(); }

  friend class World;
  friend class Transform;
  friend class Component;
  friend class SceneManager;
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged(bool wasRoot);
  void OnChildrenChanged();
  void RefreshHierarchyActive();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool hasNullComponents_ = false;
  Scene* scene_ = nullptr;  // roots only
  size_t index_ = 0;        // slot in the world's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
  Event<GameObject*> layerChanged_;
};

}  // namespace engine
