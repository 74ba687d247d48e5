// The showcase's sounds: the recipes of data/sounds.json rendered at start, played on a
// few pooled sources.
#pragma once
#include <array>
#include <string>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace pressmora {

class ShowcaseSounds : public engine::Component {
 public:
  void Awake() override;
  // Plays a sound by recipe name at a pitch; unknown names are skipped.
  void Play(const std::string& name, float pitch = 1.0f);

 private:
  engine::ClipLibrary clips_;
  std::array<engine::AudioSource*, 6> sources_{};
  size_t next_ = 0;
};

}  // namespace pressmora
