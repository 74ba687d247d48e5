// Which ambience loops on which floor (data/ambience.json): one per floor, index = floor
// number, one for a floor that is still shut, and how long the change from one to the next
// takes.
#pragma once
#include <string>
#include <vector>

#include "game/sound/AudioTypes.h"

namespace ZarvoGames {

struct AmbienceSetup {
  std::vector<AudioTypes> FloorAmbience;
  AudioTypes LockedAmbience = AudioTypes::Outside;
  float CrossfadeTime = 1.5f;  // seconds; 0 switches at once

  // Reads the file; false with the file and the field named in error. Every name must be one
  // of the ambience members of AudioTypes.
  static bool Load(const std::string& path, AmbienceSetup& out, std::string& error);
};

}  // namespace ZarvoGames
