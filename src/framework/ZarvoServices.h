// The registry of the framework's services by type. It lives in the current world
// (world.Service<ZarvoServices>()), so the services end with the world that made them.
#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "common/TypeName.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ZarvoGames::Framework {

class ZarvoServices {
 public:
  explicit ZarvoServices(engine::World&) {}

  // Stores the service under T, replacing any earlier entry (an empty pointer included).
  template <class T>
  static void AddService(std::shared_ptr<T> service) {
    Current().services_[std::type_index(typeid(T))] = std::move(service);
  }

  // The service stored under T. A type never added is logged and reads as null, so a caller
  // treats it as "not available".
  template <class T>
  static T* GetService() {
    auto& services = Current().services_;
    auto it = services.find(std::type_index(typeid(T)));
    if (it == services.end()) {
      engine::Log::Error("ZarvoServices: no service registered as %s", FullTypeNameOf<T>().c_str());
      return nullptr;
    }
    return static_cast<T*>(it->second.get());
  }

  template <class T>
  static bool HasService() {
    return Current().services_.count(std::type_index(typeid(T))) > 0;
  }

  static void Reset() { Current().services_.clear(); }

 private:
  static ZarvoServices& Current() { return engine::World::Current().Service<ZarvoServices>(); }

  std::map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace ZarvoGames::Framework
