// Plays every sound of the game through pooled sound objects, muted by the game-wide switch
// that the settings keep ("soundSetting", applied to the global audio volume).
//
// It registers on the first read of Instance(), not when it is created. The clips are
// rendered from the recipes of sounds.json when the scene starts, or at the first sound
// asked for before that; a member without a recipe has no clip and plays nothing.
#pragma once
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "common/SceneSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "model/AudioTypes.h"
#include "model/SettingsManager.h"
#include "simulation/sound/SoundObject.h"

namespace ZarvoGames {

class SoundManager : public SceneSingleton<SoundManager> {
 public:
  static constexpr const char* SoundSettingKey = SettingsManager::MuteSettingKey;

  // Entry i belongs to the member with value i; an empty clip plays nothing.
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  std::vector<std::shared_ptr<engine::AudioMixerGroup>> groups;
  // The recipe file; empty: sounds.json in the game's data folder.
  std::string recipePath;

  // Plays a sound at the manager's position; the object may be kept to stop it (see
  // SoundHandle). Null when the member has no clip, there is no manager or the pool is dry.
  static SoundObject* PlaySound(AudioTypes sound, float pitch = 1.0f);

  // Muted when "soundSetting" holds 1; nothing stored means sound on.
  static bool Mute();
  static void SetMute(bool mute);

  // Renders the recipe file into clips and fills the groups; false (logged) when the file
  // cannot be read or a recipe is bad, leaving every member without a clip.
  bool LoadClips(const std::string& path);
  // Reads and checks the recipe file without rendering it: false with one line naming the file
  // and what is wrong (the line and column of broken JSON, the sound and field of a bad recipe).
  static bool CheckRecipes(const std::string& path, std::string& error);
  // Where the recipes are read from when recipePath is empty.
  static std::string DefaultRecipePath();

  void Awake() override {}  // registration waits for the first read of Instance()
  void Init() override;
  void Start() override;

 private:
  void PrepareClips();
  void MakeGroups();
  std::bitset<kAudioTypeCount> reportedMissing_;
};

}  // namespace ZarvoGames
