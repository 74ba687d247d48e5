/*
 * Plays sources through a limited pool of OpenAL voices and keeps time for those that have none.
 * StartSource lists a source in active_ and tries to give it a voice; Update, hooked into the
 * Animation phase, advances the listed sources and drops the stopped ones. With a voice, time and
 * ending come from OpenAL; without one, Advance counts the position itself, so sources also run
 * and end with no device open. A voice's owner and its source's voice_ mirror each other and must
 * change together.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Room above a gain of 1 so a group may boost a little; OpenAL clamps at 1 by default.
constexpr float kMaxSourceGain = 4.0f;
// A one-shot ends when its position reaches the clip's length (less float noise of the sum).
constexpr double kEndSlack = 1e-6;
}  // namespace

void AudioDevice::CloseDevice::operator()(ALCdevice* d) const { alcCloseDevice(d); }

// OpenAL does not allow the current context to be destroyed, so it is detached first.
void AudioDevice::DestroyContext::operator()(ALCcontext* c) const {
  if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
  alcDestroyContext(c);
}

AudioDevice::AudioDevice(World& world) : world_(world) {
  // Made before other groups, since Master is the parent AddGroup falls back on and the route of a
  // source without a group.
  groups_.push_back(std::make_shared<AudioMixerGroup>("Master"));
  voices_.reserve(kVoiceCount);
  active_.reserve(256);
  world_.AddHook(Phase::Animation, kHookOrder, [this] { Update(); });
}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(const char* deviceName) {
  // The old device goes first, so a failed open leaves the null mode, with the sources keeping
  // time silently.
  Close();
  std::unique_ptr<ALCdevice, CloseDevice> device(alcOpenDevice(deviceName));
  if (!device) {
    Log::Warning("audio: cannot open %s%s%s; running without sound", deviceName ? "device '" : "the default device",
                 deviceName ? deviceName : "", deviceName ? "'" : "");
    return false;
  }
  return CreateContext(std::move(device), nullptr, Mode::Device);
}

// The null mode is simply the state Close leaves behind.
void AudioDevice::OpenNull() { Close(); }

bool AudioDevice::OpenLoopback(int sampleRate) {
  Close();
  // Loopback is an extension of OpenAL Soft, so its functions are looked up at run time, and both
  // must be found before either is used.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !render) {
    Log::Warning("audio: no loopback device; running without sound");
    return false;
  }
  std::unique_ptr<ALCdevice, CloseDevice> device(open(nullptr));
  if (!device) {
    Log::Warning("audio: cannot open a loopback device; running without sound");
    return false;
  }
  // RenderLoopback relies on this format: interleaved stereo floats. The 0 ends the list.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, 0};
  if (!CreateContext(std::move(device), attributes, Mode::Loopback)) return false;
  renderSamples_ = render;
  return true;
}

// Takes over the device. On failure the members stay untouched, and the local context is destroyed
// before the device parameter closes, the order OpenAL needs.
bool AudioDevice::CreateContext(std::unique_ptr<ALCdevice, CloseDevice> device, const int* attributes, Mode mode) {
  std::unique_ptr<ALCcontext, DestroyContext> context(alcCreateContext(device.get(), attributes));
  if (!context || !alcMakeContextCurrent(context.get())) {
    Log::Warning("audio: cannot create a context; running without sound");
    return false;
  }
  device_ = std::move(device);
  context_ = std::move(context);
  mode_ = mode;
  alListenerf(AL_GAIN, listenerVolume_);
  // Clears any older error, so that the test in the loop sees only its own.
  alGetError();
  for (int i = 0; i < kVoiceCount; ++i) {
    ALuint id = 0;
    alGenSources(1, &id);
    // Fewer voices than kVoiceCount will do, as the other methods go by voices_.size().
    if (alGetError() != AL_NO_ERROR) break;
    // A flat 2D mix: every source sits on the listener.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0);
    alSourcef(id, AL_MAX_GAIN, kMaxSourceGain);
    voices_.push_back(Voice{id, nullptr, 0});
  }
  Log::Debug("audio: '%s' with %d voices", alcGetString(device_.get(), ALC_DEVICE_SPECIFIER),
             static_cast<int>(voices_.size()));
  return true;
}

void AudioDevice::Close() {
  if (MakeCurrent()) {
    for (Voice& v : voices_) {
      if (AudioSource* s = v.owner.Get()) {
        // Must come before voice_ is reset, because SourceTime asks OpenAL only while the source
        // has a voice.
        s->position_ = SourceTime(*s);  // keeps time silently from here
        s->voice_ = -1;
        s->appliedGain_ = -1;
      }
      alSourceStop(v.id);
      // OpenAL refuses to delete a buffer that is attached to a source, so every voice lets go of
      // its buffer before the buffers are deleted.
      alSourcei(v.id, AL_BUFFER, 0);
      alDeleteSources(1, &v.id);
    }
    for (const Buffer& b : buffers_) alDeleteBuffers(1, &b.id);
  }
  voices_.clear();
  buffers_.clear();
  // The context belongs to the device and must go before it.
  context_.reset();
  device_.reset();
  renderSamples_ = nullptr;
  mode_ = Mode::Null;
}

bool AudioDevice::RenderLoopback(std::span<float> stereo) {
  if (mode_ != Mode::Loopback || !MakeCurrent()) return false;
  // The length is in frames of two floats: a span of 1024 renders 512.
  renderSamples_(device_.get(), stereo.data(), static_cast<int>(stereo.size() / 2));
  return true;
}

bool AudioDevice::MakeCurrent() const {
  if (!context_) return false;
  if (alcGetCurrentContext() != context_.get()) alcMakeContextCurrent(context_.get());
  return true;
}

void AudioDevice::SetListenerVolume(float volume) {
  // The comparison is also false for NaN, which therefore becomes 0.
  listenerVolume_ = volume > 0 ? std::min(volume, 1.0f) : 0;
  if (MakeCurrent()) alListenerf(AL_GAIN, listenerVolume_);
}

std::shared_ptr<AudioMixerGroup> AudioDevice::AddGroup(const std::string& name,
                                                       std::shared_ptr<AudioMixerGroup> parent) {
  // A known name returns the group as it is; the parent passed in is then ignored.
  if (auto existing = FindGroup(name)) return existing;
  groups_.push_back(std::make_shared<AudioMixerGroup>(name, parent ? std::move(parent) : Master()));
  return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioDevice::FindGroup(const std::string& name) const {
  for (const auto& g : groups_)
    if (g->GetName() == name) return g;
  return nullptr;
}

int AudioDevice::VoicesInUse() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.owner ? 1 : 0;
  return n;
}

float AudioDevice::RouteGain(const AudioSource& s) const {
  return s.group_ ? s.group_->EffectiveGain() : Master()->EffectiveGain();
}

void AudioDevice::StartSource(AudioSource& s) {
  // Listed before a voice is sought, so a source that gets none still keeps time. listed_ prevents
  // a second entry, which would advance the source twice a frame.
  if (!s.listed_) {
    active_.push_back(&s);
    s.listed_ = true;
  }
  if (!MakeCurrent() || s.clip_->SampleCount() == 0) return;
  // A restarted source keeps the voice it has.
  const int v = s.voice_ >= 0 ? s.voice_ : AcquireVoice();
  if (v < 0) return;  // every voice loops: keep time silently
  const unsigned buffer = BufferFor(s.clip_);
  // Only a restarted source holds a voice at this point; a newly acquired one has no owner yet and
  // simply stays free.
  if (buffer == 0) {
    ReleaseVoice(s);
    return;
  }
  Voice& voice = voices_[v];
  voice.owner = &s;
  // Stamps grow with each start, so the lowest marks the oldest. 0 is kept for a free voice, hence
  // the increment before use.
  voice.stamp = ++nextStamp_;
  s.voice_ = v;
  // OpenAL rejects a new buffer on a source that is playing or paused.
  alSourceStop(voice.id);
  alSourcei(voice.id, AL_BUFFER, static_cast<ALint>(buffer));
  ApplySource(s);
  alSourcePlay(voice.id);
}

void AudioDevice::StopSource(AudioSource& s) { ReleaseVoice(s); }

void AudioDevice::PauseSource(AudioSource& s, bool pause) {
  if (s.voice_ < 0 || !MakeCurrent()) return;
  if (pause)
    alSourcePause(voices_[s.voice_].id);
  else
    alSourcePlay(voices_[s.voice_].id);
}

void AudioDevice::ApplySource(AudioSource& s) {
  if (s.voice_ < 0 || !MakeCurrent()) return;
  const ALuint id = voices_[s.voice_].id;
  const float gain = s.mute_ ? 0 : s.volume_ * RouteGain(s);
  alSourcef(id, AL_PITCH, s.pitch_);
  alSourcei(id, AL_LOOPING, s.loop_ ? AL_TRUE : AL_FALSE);
  alSourcef(id, AL_GAIN, gain);
  // Remembered so that Advance calls OpenAL only when the gain has changed.
  s.appliedGain_ = gain;
}

// While a source has a voice, position_ is stale and OpenAL's offset counts.
double AudioDevice::SourceTime(const AudioSource& s) const {
  if (s.voice_ < 0 || !MakeCurrent()) return s.position_;
  ALfloat offset = 0;
  alGetSourcef(voices_[s.voice_].id, AL_SEC_OFFSET, &offset);
  return offset;
}

int AudioDevice::AcquireVoice() {
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
    if (!voices_[i].owner) return i;
  // With no voice free, the one-shot started longest ago gives up its own; loops are never robbed.
  // Of the stamps 7 (a loop), 9 and 12, the voice with 9 is taken.
  int victim = -1;
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    const AudioSource* o = voices_[i].owner.Get();
    if (!o->loop_ && (victim < 0 || voices_[i].stamp < voices_[victim].stamp)) victim = i;
  }
  if (victim < 0) return -1;
  AudioSource& robbed = *voices_[victim].owner;
  // Saved before the release, so the robbed source goes on silently from where it was.
  robbed.position_ = SourceTime(robbed);
  ReleaseVoice(robbed);
  return victim;
}

void AudioDevice::ReleaseVoice(AudioSource& s) {
  if (s.voice_ < 0) return;
  Voice& v = voices_[s.voice_];
  if (MakeCurrent()) {
    alSourceStop(v.id);
    alSourcei(v.id, AL_BUFFER, 0);
  }
  v.owner.Reset();
  v.stamp = 0;
  s.voice_ = -1;
  // No gain is applied now; -1 stands for that.
  s.appliedGain_ = -1;
}

unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  // The address alone is not enough, since a new clip may be allocated where a dead one was. The
  // two owner_before tests compare ownership, which tells them apart.
  for (const Buffer& b : buffers_)
    if (b.key == clip.get() && !b.clip.owner_before(clip) && !clip.owner_before(b.clip)) return b.id;
  // Clips nobody holds any more are not attached to any voice: free their buffers.
  std::erase_if(buffers_, [](const Buffer& b) {
    if (!b.clip.expired()) return false;
    alDeleteBuffers(1, &b.id);
    return true;
  });
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("audio: out of buffers for '%s'", clip->GetName().c_str());
    return 0;
  }
  alBufferData(id, AL_FORMAT_MONO16, clip->Samples().data(), static_cast<ALsizei>(clip->Samples().size() * 2),
               clip->SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("audio: cannot upload '%s'", clip->GetName().c_str());
    alDeleteBuffers(1, &id);
    return 0;
  }
  // The clip is held weakly, so a cached buffer does not keep it alive; once it has expired, a
  // later miss frees the buffer.
  buffers_.push_back(Buffer{clip.get(), clip, id});
  return id;
}

void AudioDevice::Update() {
  // Unscaled, so that silent sources keep real time, as the voices do, when the game's time is
  // slowed or stopped.
  const double dt = world_.GetTime().unscaledDeltaTime;
  if (MakeCurrent()) {
    // A voice whose source died without stopping it (cannot normally happen) is silenced.
    for (Voice& v : voices_) {
      if (v.stamp == 0 || v.owner) continue;
      alSourceStop(v.id);
      alSourcei(v.id, AL_BUFFER, 0);
      v.stamp = 0;
    }
  }
  for (size_t i = 0; i < active_.size(); ++i)
    if (AudioSource* s = active_[i].Get()) Advance(*s, dt);
  // Removal waits until all sources have advanced, so the list does not shift under the loop.
  // Clearing listed_ lets StartSource add the source again.
  std::erase_if(active_, [](const Ref<AudioSource>& r) {
    AudioSource* s = r.Get();
    if (s && s->state_ != AudioSource::State::Stopped) return false;
    if (s) s->listed_ = false;
    return true;
  });
}

void AudioDevice::Advance(AudioSource& s, double dt) {
  if (s.voice_ >= 0) {
    const ALuint id = voices_[s.voice_].id;
    const float gain = s.mute_ ? 0 : s.volume_ * RouteGain(s);  // group gains may have moved
    if (gain != s.appliedGain_) {
      alSourcef(id, AL_GAIN, gain);
      s.appliedGain_ = gain;
    }
    // A paused voice is not AL_PLAYING either, so without this test a pause would be taken for the
    // end.
    if (s.state_ == AudioSource::State::Playing) {
      ALint state = AL_STOPPED;
      alGetSourcei(id, AL_SOURCE_STATE, &state);
      if (state != AL_PLAYING) Finish(s);
    }
    return;
  }
  if (s.state_ != AudioSource::State::Playing) return;
  const double length = s.clip_ ? s.clip_->Length() : 0;
  // Pitch scales the speed: at pitch 2 a step of 0.02 s adds 0.04 s.
  s.position_ += dt * s.pitch_;
  if (s.position_ + kEndSlack < length) return;
  // fmod by 0 gives NaN, so an empty or missing clip finishes even when it loops. Otherwise the
  // overshoot carries over: 2.3 in a clip of 2 seconds goes on at 0.3.
  if (s.loop_ && length > 0)
    s.position_ = std::fmod(s.position_, length);
  else
    Finish(s);
}

// Leaves the source in active_; Update takes it out after its loop.
void AudioDevice::Finish(AudioSource& s) {
  ReleaseVoice(s);
  s.state_ = AudioSource::State::Stopped;
  s.position_ = 0;
}

}  // namespace engine
