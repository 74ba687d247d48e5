/*
 * Keeps one clip and one mixer group per AudioTypes value and plays sounds through pooled objects.
 * Init and Start both go through PrepareClips, so whichever runs first does the work and the other
 * finds the tables filled. PlaySound uses the enum value as index into both tables, takes an
 * object from the pool, sets it up and starts it. From then on the sound object looks after its
 * own return.
 */
#include "simulation/sound/SoundManager.h"

#include "common/JsonReader.h"
#include "common/ObjectPooler.h"
#include "engine/app/AppContext.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "model/SettingsManager.h"

namespace ZarvoGames {

std::string SoundManager::DefaultRecipePath() {
  engine::World* w = engine::World::CurrentOrNull();
  // Without a current world, or with an empty data folder, the path becomes "data/sounds.json".
  const std::string dir = w ? w->Service<engine::AppContext>().dataDir : std::string();
  return (dir.empty() ? std::string("data") : dir) + "/sounds.json";
}

void SoundManager::Init() { PrepareClips(); }

// Clips are ready when the scene starts, so the first sound of play costs no rendering;
// a sound asked for before that renders them at once.
void SoundManager::Start() {
  PrepareClips();
  SettingsManager::ApplySoundMute(world());
}

void SoundManager::PrepareClips() {
  if (groups.empty()) MakeGroups();
  if (clips.empty()) LoadClips(recipePath.empty() ? DefaultRecipePath() : recipePath);
}

void SoundManager::MakeGroups() {
  engine::AudioDevice& device = world().Service<engine::AudioDevice>();
  groups.resize(kAudioTypeCount);
  for (int i = 0; i < kAudioTypeCount; ++i)
    groups[i] = device.AddGroup(std::string(AudioGroupName(static_cast<AudioTypes>(i))), device.Master());
}

bool SoundManager::LoadClips(const std::string& path) {
  // Filled with nulls before loading, so a failed load leaves a full table of silent slots.
  // PrepareClips tests for an empty table and therefore does not try the file again.
  clips.assign(kAudioTypeCount, nullptr);
  // A new load may lack other sounds, so each may be reported again.
  reportedMissing_.reset();
  std::string error;
  engine::ClipLibrary library = engine::SoundSynth{}.LoadLibrary(path, error);
  if (!error.empty()) return false;  // LoadLibrary has logged it
  // Recipes whose name matches no AudioTypes value are skipped.
  for (auto& [name, clip] : library)
    if (std::optional<AudioTypes> type = AudioTypeFromName(name)) clips[static_cast<size_t>(*type)] = clip;
  return true;
}

bool SoundManager::CheckRecipes(const std::string& path, std::string& error) {
  std::string text;
  if (!JsonReader::ReadFile(path, text, error)) return false;
  JsonReader r(path);
  JsonReader::json doc;
  if (!r.Parse(text, doc)) {
    error = r.Error();
    return false;
  }
  std::vector<engine::SoundRecipe> recipes;
  return engine::SoundRecipe::ParseLibrary(doc, path, recipes, error);
}

SoundObject* SoundManager::PlaySound(AudioTypes sound, float pitch) {
  SoundManager* self = Instance();
  if (!self) return nullptr;
  const int index = static_cast<int>(sound);
  // Both ends are checked before the value is used as an index, since neither the vectors nor the
  // bitset check it themselves.
  if (index < 0 || index >= kAudioTypeCount) return nullptr;
  const size_t i = static_cast<size_t>(index);
  if (i >= self->clips.size() || !self->clips[i]) {
    // Logs a missing clip once per sound; otherwise a sound asked for often would repeat the line
    // at each call.
    if (!self->reportedMissing_[i]) {
      self->reportedMissing_[i] = true;
      engine::Log::Debug("sound %s has no clip", std::string(AudioTypeName(sound)).c_str());
    }
    return nullptr;
  }
  ObjectPooler* pool = ObjectPooler::Instance();
  SoundObject* obj = pool ? pool->GetPooledObject<SoundObject>() : nullptr;
  if (!obj) return nullptr;
  obj->AudioType = sound;
  obj->transform()->SetPosition(self->transform()->GetPosition());
  // SoundObject::CleanUp resets only looping, so volume and pitch from the object's previous use
  // are overwritten here.
  obj->SetVolume(1.0f);
  obj->SetPitch(pitch);
  obj->Play(self->clips[i], i < self->groups.size() ? self->groups[i] : nullptr);
  return obj;
}

bool SoundManager::Mute() { return SettingsManager::SoundMuted(); }

void SoundManager::SetMute(bool mute) { SettingsManager::SetSoundMuted(mute); }

}  // namespace ZarvoGames
