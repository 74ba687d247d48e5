/*
 * Finds one rumble-capable joystick on first need, keeps it open and sends patterns to it.
 */
#include "framework/haptic/SdlRumbleDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace ZarvoGames::Haptic {

SdlRumbleDevice::~SdlRumbleDevice() {
  if (joystick_) SDL_JoystickClose(joystick_);
  // Quit only after a successful init, to balance SDL's subsystem count, and after the joystick is
  // closed.
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlRumbleDevice::Open() {
  // Set before the search, so a failed one is not repeated with every request; a joystick attached
  // later is not noticed.
  looked_ = true;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    engine::Log::Debug("haptics: no joystick support (%s)", SDL_GetError());
    return;
  }
  subsystem_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    SDL_Joystick* j = SDL_JoystickOpen(i);
    if (!j) continue;
    if (SDL_JoystickHasRumble(j)) {
      joystick_ = j;
      engine::Log::Debug("haptics: rumble on %s", SDL_JoystickName(j));
      return;
    }
    SDL_JoystickClose(j);
  }
  engine::Log::Debug("haptics: no rumble device");
}

bool SdlRumbleDevice::IsSupported() {
  if (!looked_) Open();
  return joystick_ != nullptr;
}

void SdlRumbleDevice::Play(const HapticPattern& pattern) {
  if (pattern.amplitude == 0 || !IsSupported()) return;
  // 257 stretches 0..255 over the full 16 bits: 255 gives 65535 and 200 gives 51400.
  const Uint16 strength = static_cast<Uint16>(pattern.amplitude * 257);
  SDL_JoystickRumble(joystick_, strength, strength, pattern.milliseconds);
}

}  // namespace ZarvoGames::Haptic
