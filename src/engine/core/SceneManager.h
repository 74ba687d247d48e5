// Scenes by name. Scenes load additively; an unload takes effect at the start of the next frame.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class GameObject;

struct Scene {
  std::string name;
  bool loaded = false;
  bool unloadPending = false;
  bool persistent = false;  // objects kept across scene changes
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;
  explicit SceneManager(World& world);

  void Register(const std::string& name, Builder builder);
  bool IsRegistered(const std::string& name) const;
  std::vector<std::string> RegisteredNames() const;

  // Builds the scene now; false (and a log line) for an unknown or already loaded scene.
  bool Load(const std::string& name);
  // Unloads at the start of the next frame.
  bool Unload(const std::string& name);
  bool IsLoaded(const std::string& name) const;
  // The loaded scenes in the order they were loaded, leaving out the kept scene and those
  // waiting to unload.
  int LoadedCount() const;
  const std::string& LoadedNameAt(int index) const;
  Scene* Get(const std::string& name);
  // The scene that new root objects join: the one being built, else the last loaded.
  Scene* Active() const;
  void SetActive(Scene* scene) { active_ = scene; }
  // Moves a root object into the kept scene.
  void DontDestroyOnLoad(GameObject* go);
  Scene* Persistent() { return persistent_; }

  void ProcessUnloads();

 private:
  World& world_;
  std::map<std::string, Builder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  Scene* persistent_ = nullptr;
};

}  // namespace engine
