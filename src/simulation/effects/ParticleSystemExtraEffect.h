// Something a crush effect carries besides its particles (a trail, say); played with it.
#pragma once
#include "common/ZGBehaviour.h"

namespace ZarvoGames {

class ParticleSystemExtraEffect : public ZGBehaviour {
 public:
  virtual void Play() = 0;
};

}  // namespace ZarvoGames
