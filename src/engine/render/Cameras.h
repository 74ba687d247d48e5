// The enabled cameras of a world, in the order they were enabled: Camera::Main() reads it.
#pragma once
#include <vector>

namespace engine {

class Camera;
class World;

class Cameras {
 public:
  explicit Cameras(World&) {}
  void Add(Camera* camera);
  void Remove(Camera* camera);
  // The first camera tagged "MainCamera", else the first one; null if there is none.
  Camera* Main() const;
  const std::vector<Camera*>& All() const { return cameras_; }

 private:
  std::vector<Camera*> cameras_;
};

}  // namespace engine
