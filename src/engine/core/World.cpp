/*
 * Owns the objects and drives them through each frame: hooks, fixed steps, Update, routines,
 * LateUpdate, then deferred destruction. New components wait in added_ until MergeAdded sorts them
 * into components_, the list the frame loops walk. RefreshComponent turns changes of active state
 * into Awake, OnEnable and OnDisable, and queues the first Start. Destruction blanks list entries
 * and parks the memory in the dead lists, so loops and running callbacks keep valid pointers until
 * ProcessDestroys frees them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}  // namespace

World::World() : routines_(time_), scenes_(*this), previous_(gCurrent) { gCurrent = this; }

World::~World() {
  // The callbacks below may ask for Current(), which must be the world being torn down.
  gCurrent = this;
  // Roots first (OnDisable, OnDestroy), then the services that their components used.
  while (!objects_.empty()) {
    GameObject* root = objects_.back().get();
    while (root->transform()->GetParent()) root = root->transform()->GetParent()->gameObject();
    DestroyImmediate(root);
  }
  routines_.Clear();
  deadComponents_.clear();
  deadObjects_.clear();
  // Hooks can capture services, as Input's does, so they go before the services.
  for (auto& h : hooks_) h.clear();
  id_ = NextId();  // the slots that point at this world's services stop matching
  // The map holds bare pointers; serviceOrder_ owns the services and drops them newest first. One
  // created inside another's constructor was pushed earlier, so it outlives the other.
  services_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  gCurrent = previous_;
}

uint64_t World::NextId() {
  static std::atomic<uint64_t> last{0};
  // The first id is 1, so a service slot still at its initial 0 matches no world.
  return ++last;
}

World& World::Current() { return *gCurrent; }
World* World::CurrentOrNull() { return gCurrent; }

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* go = owned.get();
  // RemoveObject finds the slot by this index instead of searching.
  go->index_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    go->transform_.SetParent(parent, false);
  } else {
    go->scene_ = scenes_.Active();
    go->RefreshHierarchyActive();
  }
  return go;
}

GameObject* World::Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
  // While held, RefreshComponent only queues wake-ups, so Awake runs after the root has its
  // parent.
  HoldActivation();
  GameObject* root = t ? t() : nullptr;
  if (root && parent) root->transform()->SetParent(parent, worldPositionStays);
  ReleaseActivation();
  return root;
}

void World::HoldActivation() { ++activationHold_; }

void World::ReleaseActivation() {
  // Holds nest: only the outermost release delivers the queue.
  if (--activationHold_ > 0) return;
  std::vector<Ref<Component>> pending;
  // The list is swapped out first because an Awake may instantiate another tree, which fills and
  // releases the same member. A component queued twice does no harm, as RefreshComponent acts only
  // on a change.
  pending.swap(deferredComponents_);
  for (auto& r : pending)
    if (Component* c = r.Get()) RefreshComponent(c);
}

void World::Register(Component* c) {
  c->seq_ = nextSeq_++;
  c->order_ = c->ExecutionOrder();
  added_.push_back(c);
}

void World::RefreshComponent(Component* c) {
  if (c->destroyed_) return;
  GameObject* go = c->gameObject_;
  bool activeObject = go->activeInHierarchy_;
  // Only waking and enabling wait; a disable goes through even while activation is held.
  if (activationHold_ > 0 && activeObject && (!c->awoken_ || (c->enabled_ && !c->active_))) {
    deferredComponents_.push_back(c);
    return;
  }
  if (activeObject && !c->awoken_) {
    // Set before the call, so a refresh from inside Awake does not run Awake again.
    c->awoken_ = true;
    c->Awake();
    if (c->destroyed_) return;
  }
  // The flags are read afresh, since Awake may have disabled the component or deactivated its
  // object.
  bool want = c->enabled_ && go->activeInHierarchy_ && c->awoken_ && !c->destroying_;
  if (want && !c->active_) {
    c->active_ = true;
    // A component disabled before its Start is dropped from the queue by RunStarts, then queued
    // again here when next enabled.
    if (!c->started_ && !c->queuedStart_) {
      c->queuedStart_ = true;
      toStart_.push_back(c);
    }
    c->OnEnable();
  } else if (!want && c->active_) {
    c->active_ = false;
    c->OnDisable();
  }
  // Disabling just the component leaves its routines running; an object inactive in the hierarchy
  // stops them.
  if (!go->activeInHierarchy_) routines_.StopAll(c);
}

void World::RefreshObject(GameObject* go) {
  // Indexed, with the size reread, because a callback may add components to this object.
  for (size_t i = 0; i < go->components_.size(); ++i)
    if (Component* c = go->components_[i].get()) RefreshComponent(c);
}

void World::CompactComponents() {
  if (!componentsDirty_) return;
  std::erase(components_, nullptr);
  std::erase(added_, nullptr);
  componentsDirty_ = false;
}

void World::MergeAdded() {
  // Null entries must go first, as the comparisons below read through every pointer.
  CompactComponents();
  if (added_.empty()) return;
  // Creation order is the order of seq_; keep it within each execution order.
  std::stable_sort(added_.begin(), added_.end(), [](const Component* a, const Component* b) {
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
  });
  mergeScratch_.clear();
  mergeScratch_.reserve(components_.size() + added_.size());
  // Both lists are sorted, so one linear pass joins them. Given (order, seq) pairs (0,1), (0,4),
  // (10,2), a new (0,7) lands between (0,4) and (10,2).
  std::merge(components_.begin(), components_.end(), added_.begin(), added_.end(), std::back_inserter(mergeScratch_),
             [](const Component* a, const Component* b) {
               return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
             });
  components_.swap(mergeScratch_);
  added_.clear();
}

void World::RunStarts() {
  MergeAdded();
  if (toStart_.empty()) return;
  startScratch_.clear();
  // Components enabled by a Start go into the emptied toStart_ and wait for the next RunStarts.
  startScratch_.swap(toStart_);
  for (auto& r : startScratch_) {
    Component* c = r.Get();
    if (!c) continue;
    c->queuedStart_ = false;
    if (c->started_ || !c->active_ || c->destroyed_) continue;
    c->started_ = true;
    c->Start();
  }
  startScratch_.clear();
}

void World::Destroy(GameObject* go) {
  // Queuing an object twice is harmless: the second entry finds it already dead.
  if (go && go->IsAlive()) destroyObjects_.push_back(go);
}

void World::Destroy(Component* c) {
  if (c && c->IsAlive()) destroyComponents_.push_back(c);
}

void World::DestroyImmediate(Component* c) {
  if (!c || c->destroyed_) return;
  c->destroying_ = true;
  if (c->active_) {
    c->active_ = false;
    c->OnDisable();
  }
  // OnDestroy pairs with Awake: a component that never woke gets neither.
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  c->gameObject_->ForgetLookups();
  routines_.StopAll(c);
  c->MarkDead();
  // Blanked, not erased, so a frame loop walking the list by index does not skip a neighbour.
  for (auto& slot : components_)
    if (slot == c) slot = nullptr;
  for (auto& slot : added_)
    if (slot == c) slot = nullptr;
  componentsDirty_ = true;
  GameObject* go = c->gameObject_;
  // The component stays allocated in deadComponents_, since one of its own methods may still be on
  // the call stack.
  for (auto& slot : go->components_)
    if (slot.get() == c) deadComponents_.push_back(std::move(slot));
  if (!go->hasNullComponents_) {
    go->hasNullComponents_ = true;
    compactObjects_.push_back(go);
  }
}

void World::CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  // A parent comes before its children, so the destruction callbacks run from the top down.
  out.push_back(go);
  for (Transform* c : go->transform_.children_) CollectTree(c->owner_, out);
}

void World::DestroyImmediate(GameObject* go) {
  if (!go || !go->IsAlive() || go->destroying_) return;
  // A local list, because a callback may destroy another tree and re-enter this method.
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  for (GameObject* g : tree) g->destroying_ = true;  // OnDisable sees the whole tree going
  go->RefreshHierarchyActive();
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (!c || c->destroyed_) continue;
      c->destroying_ = true;
      if (c->active_) {
        c->active_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
    }
  }
  // The callbacks may have moved children: collect again.
  tree.clear();
  CollectTree(go, tree);
  go->transform_.Detach();
  for (GameObject* g : tree) {
    for (auto& slot : g->components_) {
      Component* c = slot.get();
      if (!c) continue;
      c->destroyed_ = true;
      routines_.StopAll(c);
      c->MarkDead();
    }
    g->ForgetLookups();
    g->MarkDead();
  }
  // One pass over the frame lists for the whole tree (still alive until the end of the frame),
  // so a tree of n components costs n, not n times every component in the world.
  for (auto& s : components_)
    if (s && s->destroyed_) s = nullptr;
  for (auto& s : added_)
    if (s && s->destroyed_) s = nullptr;
  componentsDirty_ = true;
  for (GameObject* g : tree) RemoveObject(g);
}

void World::RemoveObject(GameObject* go) {
  size_t i = go->index_;
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  // The last object fills the gap: removing index 1 of five moves object 4 into slot 1. Hence
  // objects_ is not kept in creation order, and which namesake Find meets first can change.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->index_ = i;
  }
  objects_.pop_back();
  deadObjects_.push_back(std::move(owned));
}

void World::ProcessDestroys() {
  for (size_t i = 0; i < destroyComponents_.size(); ++i) {
    // Copied out, as a callback that calls Destroy may grow the vector and move its elements. The
    // size is reread, so such additions are handled in this pass.
    Ref<Component> r = destroyComponents_[i];
    if (Component* c = r.Get()) DestroyImmediate(c);
  }
  destroyComponents_.clear();
  // A component queued by a callback in this pass waits for the next frame, since its own loop is
  // over.
  for (size_t i = 0; i < destroyObjects_.size(); ++i) {
    Ref<GameObject> r = destroyObjects_[i];
    if (GameObject* g = r.Get()) DestroyImmediate(g);
  }
  destroyObjects_.clear();
  for (auto& r : compactObjects_) {
    if (GameObject* g = r.Get()) {
      std::erase(g->components_, nullptr);
      g->hasNullComponents_ = false;
    }
  }
  compactObjects_.clear();
  deadComponents_.clear();
  deadObjects_.clear();
  CompactComponents();
}

GameObject* World::Find(const std::string& path) const {
  std::string_view p(path);
  // "A/B/C" splits into first "A" and rest "B/C"; "A" and "A/" both leave rest empty and resolve
  // to the object itself.
  size_t slash = p.find('/');
  std::string_view first = p.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
  auto resolve = [&](GameObject* g) -> GameObject* {
    if (rest.empty()) return g;
    Transform* t = g->transform()->Find(rest);
    // An inactive target counts as no match, and the search goes on to the next object named
    // first.
    return t && t->gameObject()->IsActiveInHierarchy() ? t->gameObject() : nullptr;
  };
  // An exact path from a root first, then the first active object of that name anywhere.
  for (const auto& o : objects_)
    if (!o->transform()->GetParent() && o->IsActiveInHierarchy() && o->GetName() == first)
      if (GameObject* g = resolve(o.get())) return g;
  for (const auto& o : objects_)
    if (o->IsActiveInHierarchy() && o->GetName() == first)
      if (GameObject* g = resolve(o.get())) return g;
  return nullptr;
}

void World::AddHook(Phase phase, int order, std::function<void()> fn) {
  if (runningHooks_) {  // a hook of a running phase may make a service: insert after the phase
    lateHooks_.push_back({phase, Hook{order, std::move(fn)}});
    return;
  }
  auto& list = hooks_[static_cast<int>(phase)];
  // Hooks of equal order run in the order added: with orders 0, 0, 5 a new 0 goes in at index 2.
  auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
  list.insert(at, Hook{order, std::move(fn)});
}

void World::RunHooks(Phase p) {
  auto& list = hooks_[static_cast<int>(p)];
  ++runningHooks_;
  for (size_t i = 0; i < list.size(); ++i) list[i].fn();
  --runningHooks_;
  // Late hooks wait for the outermost phase to end, because an insertion could move the function
  // being run. One added for this same phase first runs when the phase next comes round.
  if (runningHooks_ == 0 && !lateHooks_.empty()) {
    auto late = std::move(lateHooks_);
    lateHooks_.clear();
    for (auto& [phase, hook] : late) AddHook(phase, hook.order, std::move(hook.fn));
  }
}

void World::Frame(float unscaledDeltaTime) {
  World* prev = gCurrent;
  gCurrent = this;
  TimeState& t = time_;
  t.frameCount++;
  t.unscaledDeltaTime = unscaledDeltaTime;
  t.unscaledTime += unscaledDeltaTime;
  t.realtimeSinceStartup += unscaledDeltaTime;
  // A long stall slows game time instead of jumping it: with a maximum of 0.1 and a scale of 0.5,
  // a 2 s frame adds 0.05 to time, while unscaledTime gains the full 2.
  const float scaled = std::min(unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
  t.time += scaled;

  scenes_.ProcessUnloads();
  RunHooks(Phase::Input);

  // Fixed steps catch up with the scaled clock, a bounded number per frame.
  int steps = 0;
  // With steps of 0.02, fixedTime 1.00 and time 1.05, steps end at 1.02 and 1.04, and the
  // remaining 0.01 carries over. The small tolerance keeps rounding from delaying a step that is
  // just due.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-6 && steps < kMaxFixedStepsPerFrame) {
    ++steps;
    t.fixedTime += t.fixedDeltaTime;
    t.fixedStepCount++;
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    RunStarts();
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->active_) c->FixedUpdate();
    }
    RunHooks(Phase::Physics);
    routines_.Resume(RoutineScheduler::Phase::Fixed);
    t.inFixedStep = false;
  }
  // At the step limit the backlog is dropped, or slow frames would keep piling up steps. With
  // steps of 0.02, 17 of them cover 0.34 s.
  if (steps == kMaxFixedStepsPerFrame && t.fixedTime + t.fixedDeltaTime <= t.time) t.fixedTime = t.time;
  fixedStepsLastFrame_ = steps;
  // Fixed steps left their own length here; Update and later phases need the frame's.
  t.deltaTime = scaled;

  RunStarts();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->active_) c->Update();
  }
  routines_.Resume(RoutineScheduler::Phase::Frame);
  RunHooks(Phase::Animation);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->active_) c->LateUpdate();
  }
  RunHooks(Phase::Render);
  routines_.Resume(RoutineScheduler::Phase::EndOfFrame);
  ProcessDestroys();
  RunHooks(Phase::Commit);
  gCurrent = prev;
}

void World::SendApplicationPause(bool paused) {
  // Includes components created since the last step. The test is active_, so one whose Start has
  // not run is told too.
  MergeAdded();
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->active_) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
  MergeAdded();
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->active_) c->OnApplicationQuit();
}

}  // namespace engine
