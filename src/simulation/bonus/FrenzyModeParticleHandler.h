// A floor's frenzy effect, started and stopped while the manager-frenzy boost runs.
//
// Partial: only the start and stop requests; the particles come with the frenzy effects.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames::Bonus {

class FrenzyModeParticleHandler : public ZGBehaviour {
 public:
  bool interrupt = false;  // set before a stop, so a start still running gives way
  void StartStop(bool start) {
    isPlaying = start;
    if (start) interrupt = false;
  }
  bool IsPlaying() const { return isPlaying; }

 private:
  bool isPlaying = false;
};

}  // namespace ZarvoGames::Bonus
