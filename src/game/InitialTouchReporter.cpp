/*
 * Polls each frame until a touch begins, then switches itself off before raising the hub's event
 * to its listeners.
 */
#include "game/InitialTouchReporter.h"

#include "game/EventDelegateManager.h"
#include "game/input/InputManager.h"

namespace ZarvoGames {

void InitialTouchReporter::Update() {
  if (!InputManager::ScreenTouchDownRegardless()) return;
  SetEnabled(false);  // once a session
  if (EventDelegateManager* hub = EventDelegateManager::Instance()) hub->OnInitialTouch.Raise();
}

}  // namespace ZarvoGames
