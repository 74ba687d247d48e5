// The record behind "the same crush sound is not repeated within 0.05 s". The floors share
// one record and the products another; both live in the world (CrushSoundRecords).
#pragma once
#include "model/AudioTypes.h"

namespace ZarvoGames {

class SoundCoolDown {
 public:
  static constexpr float DontPlayCoolDown = 0.05f;

  // The same sound played less than the cool-down ago.
  bool IsOnCoolDown(AudioTypes sound, float now) const {
    return hasPlayed && sound == lastPlayedSound && now - lastSoundPlayedAt < DontPlayCoolDown;
  }
  // Special products are always heard; others only on the targeted floor and off cool-down.
  bool ShouldPlay(AudioTypes sound, bool isSpecial, bool onTargetFloor, float now) const {
    return isSpecial || (onTargetFloor && !IsOnCoolDown(sound, now));
  }
  void Record(AudioTypes sound, float now) {
    hasPlayed = true;
    lastPlayedSound = sound;
    lastSoundPlayedAt = now;
  }
  AudioTypes LastPlayedSound() const { return lastPlayedSound; }
  float LastSoundPlayedAt() const { return lastSoundPlayedAt; }

 private:
  bool hasPlayed = false;  // nothing played yet: no sound is on cool-down
  AudioTypes lastPlayedSound = AudioTypes::ButtonClick;
  float lastSoundPlayedAt = 0;
};

}  // namespace ZarvoGames
