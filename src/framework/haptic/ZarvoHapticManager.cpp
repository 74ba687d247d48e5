/*
 * Routes class-wide haptic calls to the current world's manager, which holds the cached switch and
 * the output device. Both are set up lazily: the switch is read from the store and the device made
 * when first needed.
 */
#include "framework/haptic/ZarvoHapticManager.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "framework/haptic/SdlRumbleDevice.h"

namespace ZarvoGames::Haptic {

ZarvoHapticManager::ZarvoHapticManager(engine::World& world) : world_(world) {}
ZarvoHapticManager::~ZarvoHapticManager() = default;

ZarvoHapticManager* ZarvoHapticManager::Current() {
  engine::World* w = engine::World::CurrentOrNull();
  return w ? &w->Service<ZarvoHapticManager>() : nullptr;
}

bool ZarvoHapticManager::LoadedIsDisabled() {
  if (!isIsDisabledLoaded_) {
    isIsDisabledLoaded_ = true;
    isDisabled_ = world_.Service<engine::KeyValueStore>().GetInt(StoreKey, 1) == 0;
  }
  return isDisabled_;
}

bool ZarvoHapticManager::IsDisabled() {
  ZarvoHapticManager* m = Current();
  // Without a world haptics count as disabled.
  return !m || m->LoadedIsDisabled();
}

void ZarvoHapticManager::SetIsDisabled(bool disabled) {
  ZarvoHapticManager* m = Current();
  if (!m) return;
  // Marked as loaded so that a later first read does not fetch the state again; the stored value
  // is the inverse of disabled.
  m->isIsDisabledLoaded_ = true;
  m->isDisabled_ = disabled;
  m->world_.Service<engine::KeyValueStore>().SetInt(StoreKey, disabled ? 0 : 1);
}

void ZarvoHapticManager::Haptic(HapticTypes type, bool defaultToRegularVibrate) {
  ZarvoHapticManager* m = Current();
  // The switch is tested before Device(), so a request made while haptics are off does not create
  // the device or open a joystick.
  if (!m || m->LoadedIsDisabled() || defaultToRegularVibrate) return;
  m->Device().Play(HapticPattern::Of(type));
}

bool ZarvoHapticManager::HapticsSupported() {
  ZarvoHapticManager* m = Current();
  return m && m->Device().IsSupported();
}

// Destroys the earlier device, so references from Device() end here; after a null, the next
// Device() call makes the SDL one.
void ZarvoHapticManager::SetDevice(std::unique_ptr<HapticDevice> device) { device_ = std::move(device); }

HapticDevice& ZarvoHapticManager::Device() {
  if (!device_) device_ = std::make_unique<SdlRumbleDevice>();
  return *device_;
}

}  // namespace ZarvoGames::Haptic
