// A named gain stage. Groups form a tree ("Master" -> "SFX", "UI", "Music"); a source routed
// to a group is heard at its own volume times the gains of the group and all its parents.
#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup {
 public:
  explicit AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);

  const std::string& GetName() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& GetParent() const { return parent_; }
  // Refuses (false, unchanged) a parent that would close a loop.
  bool SetParent(std::shared_ptr<AudioMixerGroup> parent);

  // Linear gain, at least 0.
  void SetGain(float gain);
  float GetGain() const { return gain_; }
  void SetGainDb(float db);
  float GetGainDb() const;
  void SetMute(bool mute) { mute_ = mute; }
  bool GetMute() const { return mute_; }

  // The product of the gains from this group up to the root; 0 if any of them is muted.
  float EffectiveGain() const;

 private:
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  float gain_ = 1;
  bool mute_ = false;
};

}  // namespace engine
