// Plays a clip: volume, pitch (which also sets the speed), loop, mute, a mixer group.
// Playback needs the component active and enabled; disabling it stops the sound. With
// playOnAwake it starts whenever it is enabled with a clip; it is off by default so a pooled
// sound object does not replay its last clip when it is taken again. Time is kept by the
// world's AudioDevice (see there), so IsPlaying turns false when a one-shot has ended, with
// or without a device.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 8.0f;

  // A different clip stops the sound.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& GetClip() const { return clip_; }
  // Null routes to the device's Master group.
  void SetGroup(std::shared_ptr<AudioMixerGroup> group);
  const std::shared_ptr<AudioMixerGroup>& GetGroup() const { return group_; }
  void SetVolume(float volume);  // 0..1
  float GetVolume() const { return volume_; }
  void SetPitch(float pitch);  // kMinPitch..kMaxPitch
  float GetPitch() const { return pitch_; }
  void SetLoop(bool loop);
  bool GetLoop() const { return loop_; }
  void SetMute(bool mute);
  bool GetMute() const { return mute_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool GetPlayOnAwake() const { return playOnAwake_; }

  // From the start, also when already playing. Ignored (logged) without a clip or while inactive.
  void Play();
  // Ends the sound and rewinds.
  void Stop();
  void Pause();
  void UnPause();
  // False while paused, as after the end.
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  // Seconds into the clip (clip time: at pitch 2 it runs twice as fast); 0 when stopped.
  float Time() const;
  // The gain heard: volume, mute, the group chain and the listener volume.
  float EffectiveGain() const;
  // Whether an AL source plays it now (false in null mode and when it keeps time silently).
  bool HasVoice() const { return voice_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioDevice;
  enum class State { Stopped, Playing, Paused };
  AudioDevice* Device() const;

  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<AudioMixerGroup> group_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  State state_ = State::Stopped;
  double position_ = 0;      // clip seconds while no voice plays it
  int voice_ = -1;           // index in the device's pool
  float appliedGain_ = -1;   // last gain given to the voice
  bool listed_ = false;      // in the device's active list
};

}  // namespace engine
