/*
 * Keeps a list of cameras without duplicates and picks the main one from it.
 */
#include "engine/render/Cameras.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void Cameras::Add(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void Cameras::Remove(Camera* camera) { std::erase(cameras_, camera); }

Camera* Cameras::Main() const {
  // Tags are compared on each call, so retagging a camera takes effect at once.
  for (Camera* c : cameras_)
    if (c->gameObject()->CompareTag(Camera::kMainTag)) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

}  // namespace engine
