// The world's two sound cool-down records: one for explosions on the floors, one for the
// products' own stuck and crush sounds.
#pragma once
#include "simulation/SoundCoolDown.h"

namespace engine {
class World;
}

namespace ZarvoGames {

struct CrushSoundRecords {
  explicit CrushSoundRecords(engine::World&) {}
  SoundCoolDown factory;
  SoundCoolDown product;
};

}  // namespace ZarvoGames
