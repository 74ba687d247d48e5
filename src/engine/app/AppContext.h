// What the game learns from the command line and the start-up: a World service.
#pragma once
#include <string>

#include "engine/app/CommandLine.h"

namespace engine {

class World;

struct AppContext {
  explicit AppContext(World&) {}
  Options options;
  std::string dataDir;   // game data (JSON)
  std::string assetDir;  // built assets: sprites/, fonts/
  std::string region;    // two letters, upper case; from --region, else the locale, else empty
  bool quitRequested = false;
};

}  // namespace engine
