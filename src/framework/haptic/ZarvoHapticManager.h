// Haptic requests from game code and the player's on/off switch.
//
// The switch is stored under "iOSHapticFeedbackDisabled" as the on-state (1 on, 0 off; a
// fresh install is on), read once on first use and cached for the rest of the run. The
// state lives in a World service so every world (and every test) starts fresh; the
// class-wide calls reach the current world's.
#pragma once
#include <memory>

#include "framework/haptic/HapticDevice.h"
#include "framework/haptic/HapticTypes.h"

namespace engine {
class World;
}

namespace ZarvoGames::Haptic {

class ZarvoHapticManager {
 public:
  static constexpr const char* StoreKey = "iOSHapticFeedbackDisabled";

  explicit ZarvoHapticManager(engine::World& world);
  ~ZarvoHapticManager();
  ZarvoHapticManager(const ZarvoHapticManager&) = delete;
  ZarvoHapticManager& operator=(const ZarvoHapticManager&) = delete;

  static bool IsDisabled();
  // Caches and stores the state at once.
  static void SetIsDisabled(bool disabled);
  // A short tick, unless haptics are off or the caller asked for a plain vibration.
  static void Haptic(HapticTypes type, bool defaultToRegularVibrate = false);
  // Whether the platform has a haptic output.
  static bool HapticsSupported();
  // The desktop build is neither.
  static bool Android() { return false; }
  static bool iOS() { return false; }

  // The platform output; SDL rumble unless replaced (tests).
  void SetDevice(std::unique_ptr<HapticDevice> device);
  HapticDevice& Device();

 private:
  static ZarvoHapticManager* Current();
  bool LoadedIsDisabled();

  engine::World& world_;
  std::unique_ptr<HapticDevice> device_;
  bool isDisabled_ = false;
  bool isIsDisabledLoaded_ = false;
};

}  // namespace ZarvoGames::Haptic
