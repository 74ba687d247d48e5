// The audio output of a world: an OpenAL Soft device and context, a fixed pool of AL sources
// ("voices") lent to playing AudioSources, the listener (global) volume and the mixer groups.
//
// The service starts in null mode; the app calls Open() unless it runs headless. In null mode
// nothing sounds but playing sources keep time: once a frame, in the Animation phase hook,
// each advances by the unscaled frame time times its pitch, and a one-shot ends when its clip
// would have. With a device a source follows its voice's AL state. A source that finds every
// voice busy takes the one of the oldest one-shot; the robbed source (or one that finds only
// loops) goes on keeping time silently, as in null mode. So hundreds of pooled sound objects
// cost no more than kVoiceCount AL sources.
#pragma once
#include <AL/alc.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"

namespace engine {

class World;
class AudioSource;

class AudioDevice {
 public:
  static constexpr int kVoiceCount = 32;
  static constexpr int kHookOrder = 50;  // Animation phase
  enum class Mode { Null, Device, Loopback };

  explicit AudioDevice(World& world);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens a device by name (null: the default). On failure logs a warning, falls back to
  // null mode and returns false. Sources playing at the switch go on silently.
  bool Open(const char* deviceName = nullptr);
  void OpenNull();
  // A device that mixes only when RenderLoopback asks: for tests and offline captures.
  bool OpenLoopback(int sampleRate = AudioClip::kSampleRate);
  // Mixes stereo.size() / 2 interleaved stereo frames, advancing the voices; loopback only.
  bool RenderLoopback(std::span<float> stereo);

  Mode GetMode() const { return mode_; }
  bool HasDevice() const { return context_ != nullptr; }

  // The global volume, 0..1; 0 silences everything.
  void SetListenerVolume(float volume);
  float GetListenerVolume() const { return listenerVolume_; }

  // The root group; sources without a group go through it.
  const std::shared_ptr<AudioMixerGroup>& Master() const { return groups_.front(); }
  // A new group under the parent (Master when null), or the existing group of that name.
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

  int VoicesInUse() const;

 private:
  friend class AudioSource;
  struct Voice {
    unsigned id = 0;
    Ref<AudioSource> owner;
    uint64_t stamp = 0;  // when it was lent; the oldest one-shot is robbed first
  };
  struct Buffer {
    const AudioClip* key = nullptr;
    std::weak_ptr<const AudioClip> clip;
    unsigned id = 0;
  };

  // Called by AudioSource.
  void StartSource(AudioSource& s);
  void StopSource(AudioSource& s);
  void PauseSource(AudioSource& s, bool pause);
  void ApplySource(AudioSource& s);
  double SourceTime(const AudioSource& s) const;
  float RouteGain(const AudioSource& s) const;

  void Update();
  void Advance(AudioSource& s, double dt);
  void Finish(AudioSource& s);
  void ReleaseVoice(AudioSource& s);
  int AcquireVoice();
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  bool MakeCurrent() const;
  void Close();

  struct CloseDevice {
    void operator()(ALCdevice* d) const;
  };
  struct DestroyContext {
    void operator()(ALCcontext* c) const;
  };
  using RenderFn = void (*)(ALCdevice*, void*, int);
  bool CreateContext(std::unique_ptr<ALCdevice, CloseDevice> device, const int* attributes, Mode mode);

  World& world_;
  Mode mode_ = Mode::Null;
  std::unique_ptr<ALCdevice, CloseDevice> device_;     // declared first: outlives its context
  std::unique_ptr<ALCcontext, DestroyContext> context_;
  RenderFn renderSamples_ = nullptr;  // alcRenderSamplesSOFT, loopback only
  float listenerVolume_ = 1;
  uint64_t nextStamp_ = 0;
  std::vector<Voice> voices_;
  std::vector<Buffer> buffers_;
  std::vector<Ref<AudioSource>> active_;  // playing or paused sources, checked every frame
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
