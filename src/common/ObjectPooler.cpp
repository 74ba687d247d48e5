/*
 * Builds instances from the configured rows, lends the first free one that fits, and makes another
 * when a row allows growth. Each instance is listed twice, by class name in PoolDictionary for
 * lending and in PooledObjects for recalling everything at once, so both must be kept in step.
 * Init has to run before the first request, because only it creates the class entries.
 */
#include "common/ObjectPooler.h"

#include <string_view>

namespace ZarvoGames {

namespace {
// A view, so a lookup with a long key costs no allocation.
std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

std::string ObjectPoolItem::ToString() const {
  if (!ObjectToPool) return "ObjectPoolItem";
  return TypeName + " Key: " + Key;
}

void ObjectPooler::Init() {
  if (built_) return;
  built_ = true;
  PoolDictionary.clear();
  for (const ObjectPoolItem& row : ItemsToPool) {
    // Creates the entry even for a row with an amount of 0; without it GetPooledObject would
    // return before it reached the expansion step.
    PoolDictionary[row.TypeName];
    for (int i = 0; i < row.AmountToPool; ++i) MakeInstance(row);
  }
}

PoolableObject* ObjectPooler::MakeInstance(const ObjectPoolItem& row) {
  engine::GameObject* go = world().Instantiate(row.ObjectToPool);
  if (!go) return nullptr;
  go->SetActive(false);
  go->transform()->SetParent(transform());
  PoolableObject* p = go->GetComponent<PoolableObject>();
  if (!p) {
    engine::Log::Error("pool row %s: the template has no pooled component", row.ToString().c_str());
    world().DestroyImmediate(go);
    return nullptr;
  }
  p->SetKey(std::string(Trim(row.Key)));
  PoolDictionary[row.TypeName].push_back(p);
  PooledObjects.push_back(p);
  return p;
}

PoolableObject* ObjectPooler::GetPooledObject(const std::string& typeName, const std::string& rawKey) {
  const std::string_view key = Trim(rawKey);
  auto it = PoolDictionary.find(typeName);
  if (it == PoolDictionary.end()) return nullptr;
  PoolableObject* result = nullptr;
  for (auto& ref : it->second) {
    PoolableObject* p = ref.Get();
    // Free means inactive in the hierarchy. An empty key accepts any free object of the class.
    if (p && !p->gameObject()->IsActiveInHierarchy() && (key.empty() || p->Key() == key)) {
      result = p;
      break;
    }
  }
  if (!result) {
    for (const ObjectPoolItem& row : ItemsToPool) {
      if (row.TypeName != typeName || (!key.empty() && row.Key != key)) continue;
      if (row.ShouldExpand) result = MakeInstance(row);
      // The first matching row alone decides about growth; later rows for the same class and key
      // are not consulted.
      break;
    }
  }
  if (result) result->Activate();
  return result;
}

void ObjectPooler::CallAllPooledObjects(bool worldPosStays) {
  ObjectPooler* pool = Instance();
  if (!pool) return;
  // Deactivate raises an event whose listeners may cause the pool to grow. Indexing with a fresh
  // size check survives the reallocation that would invalidate an iterator.
  for (size_t i = 0; i < pool->PooledObjects.size(); ++i) {
    PoolableObject* p = pool->PooledObjects[i].Get();
    if (!p) continue;
    if (p->gameObject()->IsActiveInHierarchy()) p->Deactivate();
    p->transform()->SetParent(pool->transform(), worldPosStays);
  }
}

void ObjectPooler::ClearType(const std::string& typeName) {
  auto it = PoolDictionary.find(typeName);
  if (it == PoolDictionary.end()) return;
  for (auto& ref : it->second)
    if (PoolableObject* p = ref.Get()) world().DestroyImmediate(p->gameObject());
  it->second.clear();
  // Runs after the destruction above, when references to the destroyed objects test false, so this
  // drops them from the shared list as well.
  std::erase_if(PooledObjects, [](const engine::Ref<PoolableObject>& r) { return !r; });
}

}  // namespace ZarvoGames
