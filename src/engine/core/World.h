// The world: every live object and component, the frame loop, time, routines, scenes,
// layers and the platform services (physics, rendering, audio...) created on first use.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

// A template is a builder function that makes a fresh object tree and returns its root.
using Template = std::function<GameObject*()>;

// Where a service hooks into the frame.
enum class Phase {
  Input,      // first thing in a frame
  Physics,    // inside every fixed step, after FixedUpdate
  Animation,  // after Update and the frame's routine waits (tweens, particles)
  Render,     // after LateUpdate
  Commit,     // last: after deferred destruction
  Count
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run; a new world becomes current, the previous one comes back on its end.
  static World& Current();
  static World* CurrentOrNull();

  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  Layers& GetLayers() { return layers_; }
  SceneManager& Scenes() { return scenes_; }
  RoutineScheduler& Routines() { return routines_; }

  // Objects.
  GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Runs a template; Awake and OnEnable of the whole tree run after it is built.
  GameObject* Instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);
  // Deferred to the end of the frame.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  int ObjectCount() const { return static_cast<int>(objects_.size()); }
  GameObject* ObjectAt(int i) const { return objects_[i].get(); }
  // The first object with this name among the active roots' trees, or null.
  GameObject* Find(const std::string& path) const;

  // The first component of class T on an object active in the hierarchy, or null.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (T* t = Match<T>(c, includeInactive)) return t;
    for (Component* c : added_)
      if (T* t = Match<T>(c, includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (Component* c : components_)
      if (T* t = Match<T>(c, includeInactive)) out.push_back(t);
    for (Component* c : added_)
      if (T* t = Match<T>(c, includeInactive)) out.push_back(t);
  }

  // Activation deferral: while held, Awake and OnEnable wait (used while building trees).
  void HoldActivation();
  void ReleaseActivation();

  // Runs one frame of the given unscaled length.
  void Frame(float unscaledDeltaTime);
  int FixedStepsLastFrame() const { return fixedStepsLastFrame_; }
  static constexpr int kMaxFixedStepsPerFrame = 17;

  void AddHook(Phase phase, int order, std::function<void()> fn);

  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // A service of class T (constructed as T(World&)), created on first use.
  // The last world to look a class up keeps its answer in a slot of that class, so the
  // lookups made every frame skip the map (whose keys compare by type name).
  template <class T>
  T& Service() {
    if (ServiceSlot<T>::world == id_) return *ServiceSlot<T>::service;
    auto it = services_.find(std::type_index(typeid(T)));
    T* raw;
    if (it != services_.end()) {
      raw = static_cast<T*>(it->second);
    } else {
      auto owned = std::make_shared<T>(*this);
      raw = owned.get();
      services_[std::type_index(typeid(T))] = raw;
      serviceOrder_.push_back(std::move(owned));
    }
    ServiceSlot<T>::world = id_;
    ServiceSlot<T>::service = raw;
    return *raw;
  }
  template <class T>
  T* FindService() const {
    if (ServiceSlot<T>::world == id_) return ServiceSlot<T>::service;
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end()) return nullptr;
    ServiceSlot<T>::world = id_;
    ServiceSlot<T>::service = static_cast<T*>(it->second);
    return ServiceSlot<T>::service;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  template <class T>
  struct ServiceSlot {
    static inline uint64_t world = 0;  // the id of the world that filled it
    static inline T* service = nullptr;
  };
  static uint64_t NextId();

  template <class T>
  static T* Match(Component* c, bool includeInactive) {
    if (!c || c->destroyed_ || c->destroying_) return nullptr;
    if (!includeInactive && !c->gameObject()->IsActiveInHierarchy()) return nullptr;
    return dynamic_cast<T*>(c);
  }

  void Register(Component* c);
  void RefreshComponent(Component* c);
  void RefreshObject(GameObject* go);
  void MergeAdded();
  void RunStarts();
  void ProcessDestroys();
  void RunHooks(Phase p);
  void RemoveObject(GameObject* go);
  void DestroyTree(GameObject* go);
  void CollectTree(GameObject* go, std::vector<GameObject*>& out);
  void CompactComponents();

  TimeState time_;
  Layers layers_;
  RoutineScheduler routines_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // sorted by (order, creation)
  std::vector<Component*> added_;       // waiting to join at the next step boundary
  std::vector<Component*> mergeScratch_;
  std::vector<Ref<Component>> toStart_;
  std::vector<Ref<Component>> startScratch_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<Component>> deferredComponents_;
  std::vector<Ref<GameObject>> compactObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<GameObject*> treeScratch_;
  int activationHold_ = 0;
  bool componentsDirty_ = false;
  uint64_t nextSeq_ = 0;
  double fixedAccumulator_ = 0;
  int fixedStepsLastFrame_ = 0;
  struct Hook {
    int order;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
  std::vector<std::pair<Phase, Hook>> lateHooks_;
  int runningHooks_ = 0;
  std::map<std::type_index, void*> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
  World* previous_ = nullptr;
  uint64_t id_ = NextId();  // never 0, never reused
};

}  // namespace engine
