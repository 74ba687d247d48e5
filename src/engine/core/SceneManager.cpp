/*
 * Builds scenes by name through registered functions and tears them down in two steps. Load runs
 * the builder immediately, with building_ naming the scene under construction so that Active
 * reports it. Unload just sets a flag; ProcessUnloads later destroys the root objects of flagged
 * scenes and then drops the scenes. A persistent scene made in the constructor shares the list but
 * is left out of lookups, counts and unloading.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {
  auto keep = std::make_unique<Scene>();
  keep->name = "DontDestroyOnLoad";
  keep->loaded = true;
  keep->persistent = true;
  persistent_ = keep.get();
  scenes_.push_back(std::move(keep));
}

// Registering a name again replaces its builder.
void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names;
  for (const auto& [n, b] : builders_) names.push_back(n);
  return names;
}

Scene* SceneManager::Get(const std::string& name) {
  for (auto& s : scenes_)
    if (s->name == name && !s->persistent) return s.get();
  return nullptr;
}

bool SceneManager::IsLoaded(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name == name && s->loaded && !s->unloadPending && !s->persistent) return true;
  return false;
}

int SceneManager::LoadedCount() const {
  int n = 0;
  for (const auto& s : scenes_) n += s->loaded && !s->unloadPending && !s->persistent ? 1 : 0;
  return n;
}

const std::string& SceneManager::LoadedNameAt(int index) const {
  static const std::string kNone;
  // index-- is reached only for scenes that pass the other tests, so it counts down over visible
  // ones. An index out of range falls through to the empty name.
  for (const auto& s : scenes_)
    if (s->loaded && !s->unloadPending && !s->persistent && index-- == 0) return s->name;
  return kNone;
}

bool SceneManager::Load(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("unknown scene '%s'", name.c_str());
    return false;
  }
  // A scene waiting to unload does not count as loaded, so it can be loaded again before the old
  // copy is gone.
  if (IsLoaded(name)) {
    Log::Warning("scene '%s' is already loaded", name.c_str());
    return false;
  }
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  Scene* s = scene.get();
  scenes_.push_back(std::move(scene));
  // Saved because a builder may itself call Load; the outer scene becomes the one being built
  // again afterwards.
  Scene* outer = building_;
  building_ = s;
  world_.HoldActivation();
  // The copy keeps the running function alive even if the builder registers this same name again.
  Builder builder = it->second;  // the builder may register more scenes
  builder(world_);
  building_ = outer;
  s->loaded = true;
  // A new scene becomes active only if there is no usable active one. This is set before
  // activation is released.
  if (!active_ || active_->unloadPending) active_ = s;
  world_.ReleaseActivation();
  return true;
}

bool SceneManager::Unload(const std::string& name) {
  for (auto& s : scenes_) {
    if (s->name != name || s->persistent || s->unloadPending) continue;
    s->unloadPending = true;
    if (active_ == s.get()) {
      active_ = nullptr;
      // There is no break, so the last match wins: with A, B and C loaded and C active, unloading
      // C makes B active.
      for (auto& o : scenes_)
        if (!o->persistent && !o->unloadPending) active_ = o.get();
    }
    return true;
  }
  return false;
}

Scene* SceneManager::Active() const { return building_ ? building_ : active_; }

void SceneManager::DontDestroyOnLoad(GameObject* go) {
  // Passing a child moves its whole tree, since ProcessUnloads looks at the scene of root objects
  // only.
  GameObject* root = go->transform()->Root()->gameObject();
  root->scene_ = persistent_;
}

void SceneManager::ProcessUnloads() {
  for (size_t si = 0; si < scenes_.size(); ++si) {
    Scene* s = scenes_[si].get();
    if (!s->unloadPending) continue;
    for (int i = world_.ObjectCount() - 1; i >= 0; --i) {
      if (i >= world_.ObjectCount()) continue;
      GameObject* g = world_.ObjectAt(i);
      if (!g->transform()->GetParent() && g->scene_ == s) {
        world_.DestroyImmediate(g);
        // Restarts the scan from the end, as the old index no longer means anything.
        i = world_.ObjectCount();  // the list was reordered
      }
    }
  }
  // Scenes go after their objects, whose scene_ pointers refer to them.
  std::erase_if(scenes_, [](const std::unique_ptr<Scene>& s) { return s->unloadPending; });
}

}  // namespace engine
