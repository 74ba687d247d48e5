// The kinds of haptic tick game code asks for.
#pragma once
#include <cstdint>

namespace ZarvoGames::Haptic {

enum class HapticTypes : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

}  // namespace ZarvoGames::Haptic
