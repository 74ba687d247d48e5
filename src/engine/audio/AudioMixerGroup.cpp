/*
 * Groups point up to their parents through shared pointers, and a gain is worked out by walking
 * that chain on each call, so a change in a parent counts for its children at the next query.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

bool AudioMixerGroup::SetParent(std::shared_ptr<AudioMixerGroup> parent) {
  // Starts at the candidate itself, so a group passed as its own parent is refused too.
  // EffectiveGain needs the chain to end.
  for (const AudioMixerGroup* g = parent.get(); g; g = g->parent_.get())
    if (g == this) return false;
  parent_ = std::move(parent);
  return true;
}

void AudioMixerGroup::SetGain(float gain) { gain_ = gain > 0 ? gain : 0; }  // also drops NaN

void AudioMixerGroup::SetGainDb(float db) { SetGain(std::pow(10.0f, db / 20.0f)); }

float AudioMixerGroup::GetGainDb() const { return gain_ > 0 ? 20.0f * std::log10(gain_) : -INFINITY; }

float AudioMixerGroup::EffectiveGain() const {
  float gain = 1;
  for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) {
    if (g->mute_) return 0;
    gain *= g->gain_;
  }
  return gain;
}

}  // namespace engine
