// What a haptic kind feels like: one rumble of a strength for a time. The impacts follow
// the phone vibration data (light 20 ms at 40, medium 35 ms at 100, heavy 50 ms at 200 of
// 255); the three notification waveforms are played as one pulse of their strongest step
// over their whole length, since a rumble motor cannot follow 20 ms gaps.
#pragma once
#include <cstdint>

#include "framework/haptic/HapticTypes.h"

namespace ZarvoGames::Haptic {

struct HapticPattern {
  uint8_t amplitude = 0;  // 0..255; 0 plays nothing
  uint32_t milliseconds = 0;

  static HapticPattern Of(HapticTypes type);
};

}  // namespace ZarvoGames::Haptic
