// Haptics on SDL rumble: the first joystick or game controller that can rumble, looked for
// on the first request. Without one (or without SDL's joystick support) requests do nothing.
#pragma once
#include "framework/haptic/HapticDevice.h"

struct _SDL_Joystick;

namespace ZarvoGames::Haptic {

class SdlRumbleDevice : public HapticDevice {
 public:
  SdlRumbleDevice() = default;
  ~SdlRumbleDevice() override;
  SdlRumbleDevice(const SdlRumbleDevice&) = delete;
  SdlRumbleDevice& operator=(const SdlRumbleDevice&) = delete;

  bool IsSupported() override;
  void Play(const HapticPattern& pattern) override;

 private:
  void Open();
  bool looked_ = false;
  bool subsystem_ = false;
  _SDL_Joystick* joystick_ = nullptr;  // owned: closed in the destructor
};

}  // namespace ZarvoGames::Haptic
