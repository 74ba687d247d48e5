// The platform's haptic output. Requests never fail: a platform without one ignores them.
#pragma once
#include "framework/haptic/HapticPattern.h"

namespace ZarvoGames::Haptic {

class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  virtual bool IsSupported() = 0;
  virtual void Play(const HapticPattern& pattern) = 0;
};

}  // namespace ZarvoGames::Haptic
