// A mono sound: 16-bit PCM samples with their rate. The synthesiser renders at 44100 Hz;
// any positive rate plays. Clips are shared (std::shared_ptr<const AudioClip>) between the
// sources that play them; the device uploads each to an AL buffer on its first play.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = kSampleRate);

  const std::string& GetName() const { return name_; }
  const std::vector<int16_t>& Samples() const { return samples_; }
  int SampleRate() const { return sampleRate_; }
  int SampleCount() const { return static_cast<int>(samples_.size()); }
  // Seconds at pitch 1.
  double Length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  // Largest absolute sample, 0..1 of full scale.
  float Peak() const;

  // A 16-bit mono WAV file, for listening to rendered sounds; false (logged) on failure.
  bool WriteWav(const std::string& path) const;

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int sampleRate_;
};

}  // namespace engine
