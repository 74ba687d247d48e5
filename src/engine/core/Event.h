// Event<Args...>: listeners may be added or removed while the event is raised.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // Adds a listener; with an owner's life token the listener ends with its owner.
  ListenerId Add(Fn fn, const Life& owner = nullptr) {
    ListenerId id = ++nextId_;
    listeners_.push_back({id, std::make_shared<Fn>(std::move(fn)), owner, owner != nullptr});
    return id;
  }
  void Remove(ListenerId id) {
    for (auto& l : listeners_)
      if (l.id == id) Drop(l);
    Compact();
  }
  // Removes every listener tied to this owner.
  void RemoveOwner(const Life& owner) {
    for (auto& l : listeners_)
      if (l.owned && !l.owner.owner_before(owner) && !owner.owner_before(l.owner)) Drop(l);
    Compact();
  }
  void RemoveAll() {
    for (auto& l : listeners_) Drop(l);
    Compact();
  }
  bool HasListeners() const {
    for (const auto& l : listeners_)
      if (Live(l)) return true;
    return false;
  }
  int Count() const {
    int n = 0;
    for (const auto& l : listeners_) n += Live(l) ? 1 : 0;
    return n;
  }
  // Listeners added during the raise are not called by it; removed ones are skipped.
  void Raise(Args... args) {
    ++raising_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!Live(listeners_[i])) continue;
      std::shared_ptr<Fn> fn = listeners_[i].fn;  // the listener may remove itself while it runs
      (*fn)(args...);
    }
    --raising_;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Listener {
    ListenerId id;
    std::shared_ptr<Fn> fn;
    std::weak_ptr<LifeToken> owner;
    bool owned;
  };
  static bool Live(const Listener& l) {
    if (!l.fn) return false;
    if (!l.owned) return true;
    auto o = l.owner.lock();
    return o && o->alive;
  }
  void Drop(Listener& l) {
    l.fn = nullptr;
    dirty_ = true;
  }
  void Compact() {
    if (raising_ > 0) return;
    bool any = dirty_;
    for (const auto& l : listeners_) any = any || !Live(l);
    if (!any) return;
    std::erase_if(listeners_, [](const Listener& l) { return !Live(l); });
    dirty_ = false;
  }
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
