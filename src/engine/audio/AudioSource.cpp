/*
 * Keeps the settings and play state of one source and passes each change to the world's
 * AudioDevice. A setter stores its value first and then hands the device the whole source; when
 * the device lookup gives null, the value is simply kept. Play restarts from zero, while Pause and
 * UnPause move only between Playing and Paused.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioDevice* AudioSource::Device() const { return world().FindService<AudioDevice>(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  // Stops while clip_ still holds the old clip, so a position never carries over into the new one.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetGroup(std::shared_ptr<AudioMixerGroup> group) {
  group_ = std::move(group);
  if (AudioDevice* d = Device()) d->ApplySource(*this);
}

void AudioSource::SetVolume(float volume) {
  // NaN fails the comparison and ends up as 0, like a negative volume.
  volume_ = volume > 0 ? std::min(volume, 1.0f) : 0;
  if (AudioDevice* d = Device()) d->ApplySource(*this);
}

void AudioSource::SetPitch(float pitch) {
  // NaN is tested first because clamp would let it through.
  pitch_ = std::isnan(pitch) ? 1 : std::clamp(pitch, kMinPitch, kMaxPitch);
  if (AudioDevice* d = Device()) d->ApplySource(*this);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioDevice* d = Device()) d->ApplySource(*this);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (AudioDevice* d = Device()) d->ApplySource(*this);
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Debug("audio: '%s' has no clip to play", gameObject()->GetName().c_str());
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("audio: '%s' cannot play while inactive", gameObject()->GetName().c_str());
    return;
  }
  state_ = State::Playing;
  position_ = 0;
  world().Service<AudioDevice>().StartSource(*this);
}

void AudioSource::Stop() {
  if (AudioDevice* d = Device()) d->StopSource(*this);
  state_ = State::Stopped;
  position_ = 0;
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (AudioDevice* d = Device()) d->PauseSource(*this, true);
}

void AudioSource::UnPause() {
  // A stopped source stays stopped here; only Play can start it again.
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (AudioDevice* d = Device()) d->PauseSource(*this, false);
}

float AudioSource::Time() const {
  if (state_ == State::Stopped) return 0;
  const AudioDevice* d = Device();
  return static_cast<float>(d ? d->SourceTime(*this) : position_);
}

float AudioSource::EffectiveGain() const {
  if (mute_) return 0;
  if (const AudioDevice* d = Device()) return volume_ * d->RouteGain(*this) * d->GetListenerVolume();
  // Without a device there is no Master group to go through, so a missing group counts as gain 1.
  return volume_ * (group_ ? group_->EffectiveGain() : 1.0f);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
