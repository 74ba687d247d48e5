/*
 * Maps each haptic kind to a fixed strength and length.
 */
#include "framework/haptic/HapticPattern.h"

namespace ZarvoGames::Haptic {

HapticPattern HapticPattern::Of(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection: return {40, 12};
    case HapticTypes::LightImpact: return {40, 20};
    case HapticTypes::MediumImpact: return {100, 35};
    case HapticTypes::HeavyImpact: return {200, 50};
    // The length is the sum of the steps: 0 + 20 + 20 + 50 = 90.
    case HapticTypes::Success: return {200, 90};   // 0, 20, 20, 50 ms
    case HapticTypes::Warning: return {200, 105};  // 0, 50, 20, 35 ms
    case HapticTypes::Failure: return {200, 180};  // 0, 35, 20, 35, 20, 50, 20, 20 ms
    case HapticTypes::None: break;
  }
  // None ends here with amplitude 0, which SdlRumbleDevice::Play drops.
  return {};
}

}  // namespace ZarvoGames::Haptic
