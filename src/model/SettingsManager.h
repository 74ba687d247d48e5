// Hands out the game's configuration assets (game, level, notification and follow settings,
// read from settings.json) and owns the settings' sound and haptics switches.
#pragma once
#include <string>

#include "common/SceneSingleton.h"
#include "model/GameSettings.h"
#include "model/FollowSettings.h"
#include "model/LevelSettings.h"
#include "model/NotificationSettings.h"

namespace ZarvoGames {

class SettingsManager : public SceneSingleton<SettingsManager> {
 public:
  // Flipped with every sound toggle of the settings; nothing reads it (the mute switch is
  // the sound manager's).
  static constexpr const char* SoundSettingsKey = "SoundSettings";

  // The assets; empty path: settings.json in the game's data folder.
  std::string settingsPath;
  ZarvoGames::GameSettings gameSettings;
  ZarvoGames::LevelSettings levelSettings;
  ZarvoGames::NotificationSettings notificationSettings;
  ZarvoGames::FollowSettings followSettings;

  // The current manager's assets, or the defaults of new assets when there is none.
  // (The record types are written qualified in this class: the accessors share their names.)
  static const ZarvoGames::GameSettings& Settings();
  static const ZarvoGames::LevelSettings& LevelSettings();
  static const ZarvoGames::NotificationSettings& NotificationSettings();
  static const ZarvoGames::FollowSettings& FollowSettings();

  // Reads the assets; a missing field, a wrong type, an unknown field or an unreadable file
  // is logged with the file and field, and the assets keep their previous values.
  bool LoadSettings(const std::string& path);
  // The same check without a manager, for the start-up check of the game's data.
  static bool CheckSettings(const std::string& path, std::string& error);
  static std::string DefaultSettingsPath();

  // The "SoundSettings" flag: read from the store once, then cached.
  static bool IsSoundOn();
  static void SetIsSoundOn(bool on);

  // The game-wide mute switch, stored under "soundSetting" (1 = muted; nothing stored means
  // sound on) and applied to the global audio volume. The sound manager plays by it; it is
  // kept here so the settings can flip it without reaching up to the sound.
  static constexpr const char* MuteSettingKey = "soundSetting";
  static bool SoundMuted();
  static void SetSoundMuted(bool mute);
  // Sets the global volume from the switch (the sound manager does it when the scene starts).
  static void ApplySoundMute(engine::World& w);

  // The settings' sound button: flips the mute switch (stored, applied to the global volume)
  // and the "SoundSettings" flag. Returns whether sound is now muted.
  static bool ToggleSound();
  // The settings' haptics button: flips the haptics switch. Returns whether haptics are now on.
  static bool ToggleHaptics();
  static bool IsHapticsOn();

  void Init() override;

 private:
  bool isSoundOn_ = false;
  bool isInitialLoadDoneSound_ = false;
};

}  // namespace ZarvoGames
