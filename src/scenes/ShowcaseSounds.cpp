/*
 * Awake loads the clips and fills the source pool; until then the empty clip map makes Play return
 * before it reaches a null source.
 */
#include "scenes/ShowcaseSounds.h"

#include "engine/app/AppContext.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace pressmora {

using namespace engine;

void ShowcaseSounds::Awake() {
  std::string error;
  const std::string path = world().Service<AppContext>().dataDir + "/sounds.json";
  clips_ = SoundSynth{}.LoadLibrary(path, error);
  if (!error.empty()) Log::Error("%s", error.c_str());
  for (auto& s : sources_) s = gameObject()->AddComponent<AudioSource>();
}

void ShowcaseSounds::Play(const std::string& name, float pitch) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  // The seventh Play wraps round to source 0 (6 % 6) and cuts off whatever it still plays.
  AudioSource* s = sources_[next_++ % sources_.size()];
  s->Stop();
  s->SetClip(it->second);
  s->SetPitch(pitch);
  s->Play();
}

}  // namespace pressmora
