// Weak handles: a Ref reads as null once its target has been destroyed.
#pragma once
#include <memory>

namespace engine {

// Shared by an object and every handle to it; cleared when the object dies.
struct LifeToken {
  bool alive = true;
};
using Life = std::shared_ptr<LifeToken>;

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  const Life& GetLife() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 protected:
  friend class World;
  void MarkDead() { life_->alive = false; }

 private:
  Life life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->GetLife() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { ptr_ = nullptr; life_.reset(); }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  Life life_;
};

}  // namespace engine
