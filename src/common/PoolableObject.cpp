/*
 * Switches a pooled object on and off around its Init and CleanUp hooks, and logs an error when a
 * lent object is disabled by other means.
 */
#include "common/PoolableObject.h"

#include "common/ObjectPooler.h"
#include "engine/core/Log.h"

namespace ZarvoGames {

void PoolableObject::Activate() {
  gameObject()->SetActive(true);
  Init();
  isActive_ = true;
}

void PoolableObject::Deactivate() {
  // Cleared before SetActive(false) so that OnDisable can tell a proper return from a direct
  // switch-off and stays silent.
  isActive_ = false;
  OnDeactivate.Raise(this);
  CleanUp();
  if (ObjectPooler* pool = ObjectPooler::Instance()) transform()->SetParent(pool->transform());
  gameObject()->SetActive(false);
  OnDeactivate.RemoveAll();
}

void PoolableObject::OnDisable() {
  if (isActive_ && !gameObject()->IsActiveSelf() && !gameObject()->IsDestroying())
    engine::Log::Error("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!");
}

}  // namespace ZarvoGames
