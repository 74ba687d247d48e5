// Loops the ambience of the floor the camera shows and crossfades into the next one when the
// floor changes or opens. Silent (paused) while the sound switch is off or the game is in the
// background; it carries on where it was when either ends.
//
// It asks the scene which floor is shown and whether it is open: the factory sits above the
// sound layer. Three sources, so a quick flick on through the floors fades every loop out
// instead of cutting one.
#pragma once
#include <array>
#include <functional>
#include <optional>

#include "common/ZGBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/sound/AmbienceSetup.h"

namespace ZarvoGames {

class FactoryAmbience : public ZGBehaviour {
 public:
  static constexpr int kSources = 3;

  AmbienceSetup setup;
  std::function<int()> shownFloor;
  std::function<bool(int)> isFloorOpen;

  // A floor's own ambience while it is open, the shut floors' one otherwise (and for a floor
  // the setup does not list).
  AudioTypes AmbienceFor(int floor, bool open) const;
  // The ambience playing or fading in, if any.
  std::optional<AudioTypes> Current() const { return wanted_; }
  // The source that loops this ambience, or null when it is not playing or fading.
  engine::AudioSource* SourceOf(AudioTypes type) const;
  // Muted by the sound switch or in the background.
  bool IsSilenced() const;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  struct Voice {
    engine::Ref<engine::AudioSource> source;
    AudioTypes type = AudioTypes::Outside;
    bool used = false;
    bool rising = false;
    float fade = 0;  // 0..1 along the crossfade
  };
  void Want(AudioTypes type, bool silenced);
  Voice* Start(AudioTypes type);
  void PauseAll();

  std::array<Voice, kSources> voices_;
  std::optional<AudioTypes> wanted_;
  bool background_ = false;
};

}  // namespace ZarvoGames
