/*
 * Passes the player data's experience and level events on through the hub, so listeners need only
 * the hub.
 */
#include "model/EventDelegateManager.h"

#include "model/economy/UserDataManager.h"

namespace ZarvoGames {

void EventDelegateManager::Start() {
  UserDataManager* user = UserDataManager::Instance();
  if (!user) return;
  Listen(user->OnExpUpdate, [this] { OnExpUpdate.Raise(); });
  Listen(user->OnLevelChange, [this] { OnLevelChange.Raise(); });
}

}  // namespace ZarvoGames
