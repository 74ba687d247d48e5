/*
 * Holds a sound's samples, measures their peak and writes them as a WAV file, byte by byte so that
 * the order is little-endian on any machine.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

// A rate of 0 or less falls back to kSampleRate, so Length never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate) {}

float AudioClip::Peak() const {
  int peak = 0;
  // Widened first, as 32768, the size of the lowest sample, does not fit in 16 bits.
  for (int16_t s : samples_) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32767.0f;
}

namespace {
void Put32(std::ofstream& f, uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  f.write(b, 4);
}
void Put16(std::ofstream& f, uint16_t v) {
  const char b[2] = {char(v), char(v >> 8)};
  f.write(b, 2);
}
}  // namespace

bool AudioClip::WriteWav(const std::string& path) const {
  std::ofstream f(path, std::ios::binary);
  if (!f) {
    Log::Warning("audio: cannot write '%s'", path.c_str());
    return false;
  }
  const uint32_t bytes = static_cast<uint32_t>(samples_.size() * 2);
  f.write("RIFF", 4);
  // Counts what follows this field: 100 samples make 200 data bytes, so 236 here and 244 in the
  // whole file.
  Put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, static_cast<uint32_t>(sampleRate_));
  // Bytes per second, at two bytes a sample.
  Put32(f, static_cast<uint32_t>(sampleRate_) * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, bytes);
  for (int16_t s : samples_) Put16(f, static_cast<uint16_t>(s));
  // A stream's failure state sticks, so one test covers all the writes above.
  if (!f) {
    Log::Warning("audio: failed writing '%s'", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
