// The one object pool: every frequently made scene object is lent from here by class and
// key and returns itself with Deactivate, so nothing is created or destroyed during play.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "common/PoolableObject.h"
#include "common/SceneSingleton.h"
#include "common/TypeName.h"
#include "engine/core/World.h"

namespace ZarvoGames {

// One row of the pool's configuration: a template of a PoolableObject class.
struct ObjectPoolItem {
  engine::Template ObjectToPool;
  std::string TypeName;  // full class name of the template's pooled component
  int AmountToPool = 0;
  std::string Key;
  bool ShouldExpand = false;

  template <class T>
  static ObjectPoolItem Of(engine::Template t, int amount, std::string key = {}, bool expand = false) {
    return {std::move(t), FullTypeNameOf<T>(), amount, std::move(key), expand};
  }
  std::string ToString() const;
};

class ObjectPooler : public SceneSingleton<ObjectPooler> {
 public:
  std::vector<ObjectPoolItem> ItemsToPool;
  std::map<std::string, std::vector<engine::Ref<PoolableObject>>> PoolDictionary;
  std::vector<engine::Ref<PoolableObject>> PooledObjects;

  // Builds the pools from ItemsToPool (once, when the manager is set up).
  void Init() override;

  PoolableObject* GetPooledObject(const std::string& typeName, const std::string& key = {});
  template <class T>
  T* GetPooledObject(const std::string& key = {}) {
    PoolableObject* p = GetPooledObject(FullTypeNameOf<T>(), key);
    T* t = p ? p->gameObject()->GetComponent<T>() : nullptr;
    if (!t) {
      engine::Log::Error("Component: %s does not exist in PooledObject.", ShortTypeName(typeid(T)).c_str());
      if (p) p->Deactivate();
    }
    return t;
  }
  // Returns every handed-out object and puts every pooled object back under the pool.
  static void CallAllPooledObjects(bool worldPosStays);
  template <class T>
  void ClearObjectWithType(const std::string& /*key*/ = {}) {
    ClearType(FullTypeNameOf<T>());
  }

 private:
  PoolableObject* MakeInstance(const ObjectPoolItem& row);
  void ClearType(const std::string& typeName);
  bool built_ = false;
};

// Returns every pooled object to the pool when it is created.
class ObjectPoolerCleaner : public engine::Component {
 public:
  void Awake() override { ObjectPooler::CallAllPooledObjects(true); }
};

}  // namespace ZarvoGames
