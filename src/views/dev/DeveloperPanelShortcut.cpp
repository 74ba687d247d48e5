/*
 * Checks the keyboard every frame and asks for the panel when D goes down while Ctrl and Shift are
 * held.
 */
#include "views/dev/DeveloperPanelShortcut.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "views/dev/AdminPanelOpenButtonHandler.h"

namespace ZarvoGames::Developer {

void DeveloperPanelShortcut::Update() {
  const engine::Input& input = world().Service<engine::Input>();
  // Reacts to the press and not to the held key, so D must come last.
  if (!input.GetKeyDown(kKey)) return;
  const bool ctrl = input.GetKey("Left Ctrl") || input.GetKey("Right Ctrl");
  const bool shift = input.GetKey("Left Shift") || input.GetKey("Right Shift");
  if (ctrl && shift) AdminPanelOpenButtonHandler::OpenPanel();
}

}  // namespace ZarvoGames::Developer
