// Base of every manager: the game keeps one instance per class, reached through Instance().
//
// A manager that needs its own Awake must call SceneSingleton<T>::Awake() first; one-time
// set-up goes in Init(), which runs once per registration.
#pragma once
#include <string>

#include "common/TypeName.h"
#include "common/ZGBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ZarvoGames {

template <class T>
class SceneSingleton : public ZGBehaviour {
 public:
  // The registered instance, else the first active one in the loaded scenes, else null.
  static T* Instance() {
    if (T* t = instance_.Get()) return t;
    engine::World* w = engine::World::CurrentOrNull();
    T* found = w ? w->FindObjectOfType<T>() : nullptr;
    instance_ = found;
    if (!found) return nullptr;
    if (!initialized_) {
      initialized_ = true;
      found->Init();
    }
    return found;
  }

  virtual void Init() {}

  void Awake() override {
    T* self = static_cast<T*>(this);
    T* registered = instance_.Get();
    if (!registered) {
      instance_ = self;
    } else if (registered != self) {
      engine::Log::Error("Another instance of %s is already exist! Destroying self...", FullTypeNameOf<T>().c_str());
      world().DestroyImmediate(this);
      return;
    }
    if (initialized_) return;
    world().Scenes().DontDestroyOnLoad(gameObject());
    initialized_ = true;
    self->Init();
  }
  void OnApplicationQuit() override { instance_.Reset(); }
  // A duplicate that destroys itself leaves the registered instance's state alone.
  void OnDestroy() override {
    if (!instance_ || instance_.Get() == this) initialized_ = false;
  }

  // Tests: forget the class-wide state.
  static void ResetForTests() {
    instance_.Reset();
    initialized_ = false;
  }

 private:
  static inline engine::Ref<T> instance_;
  static inline bool initialized_ = false;
};

}  // namespace ZarvoGames
