// Base of every pooled component: handed out by the pool with Activate (which runs Init)
// and returned with Deactivate (which runs CleanUp and puts it back under the pool).
#pragma once
#include <string>

#include "common/ZGBehaviour.h"
#include "engine/core/Event.h"

namespace ZarvoGames {

class PoolableObject : public ZGBehaviour {
 public:
  const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }
  bool IsHandedOut() const { return isActive_; }

  // Raised once when the object is returned; its listeners are cleared afterwards.
  engine::Event<PoolableObject*> OnDeactivate;

  virtual void Init() = 0;
  virtual void CleanUp() = 0;

  void Activate();
  void Deactivate();

  void OnDisable() override;

 private:
  std::string key_;
  bool isActive_ = false;
};

}  // namespace ZarvoGames
