// A pooled audio source: plays one sound and returns itself to the pool when a one-shot has
// ended, or at once when its owner stops it. Looping sounds stay until stopped.
#pragma once
#include <cstdint>
#include <memory>

#include "common/PoolableObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "model/AudioTypes.h"

namespace ZarvoGames {

class SoundObject : public PoolableObject {
 public:
  AudioTypes AudioType = AudioTypes::ButtonClick;

  // The pool's template: an object with an audio source and a sound object.
  static engine::Template MakeTemplate(const char* name = "SoundObject");

  // Passed through to the audio source (looked up on first use and cached).
  const std::shared_ptr<const engine::AudioClip>& GetClip();
  void SetClip(std::shared_ptr<const engine::AudioClip> clip);
  const std::shared_ptr<engine::AudioMixerGroup>& GetGroup();
  void SetGroup(std::shared_ptr<engine::AudioMixerGroup> group);
  float GetVolume();
  void SetVolume(float volume);
  float GetPitch();
  void SetPitch(float pitch);
  bool IsPlaying();

  // Sets the clip and group and starts the source; a one-shot returns the object to the pool
  // in the first frame it no longer plays, at the earliest one frame later.
  void Play(std::shared_ptr<const engine::AudioClip> clip, std::shared_ptr<engine::AudioMixerGroup> group);
  // Cuts the sound and returns the object to the pool now; nothing if it is not handed out.
  void Stop();
  SoundObject* Loop(bool loop);
  void VolumeControl(float volume) { SetVolume(volume); }

  // Counts hand-outs, so a holder can tell whether the object is still the one it was given.
  uint32_t HandOutCount() const { return handOuts_; }

  void Init() override { ++handOuts_; }
  void CleanUp() override;

 private:
  engine::AudioSource* Source();
  engine::Routine ReturnWhenFinished();

  engine::Ref<engine::AudioSource> source_;
  engine::RoutineId cleanUp_ = 0;
  uint32_t handOuts_ = 0;
};

}  // namespace ZarvoGames
