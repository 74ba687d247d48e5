#include "engine/app/AppSwitches.h"

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

void AppSwitches::SetMultiTouch(bool on) { world_.Service<Input>().SetMultiTouch(on); }

bool AppSwitches::MultiTouch() const { return world_.Service<Input>().MultiTouch(); }

void AppSwitches::SetScreenNeverSleeps(bool on) {
  neverSleeps_ = on;
  // Only a running video subsystem has a screen saver to change.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void AppSwitches::SetTouchesAsMouse(bool on) {
  touchesAsMouse_ = on;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, on ? "1" : "0");
}

}  // namespace engine
