// The framework's settings asset as this world has it: read by name from the game's data
// when the game starts (LoadByName) or, failing that, when the framework is created. Tests
// put their own in with Set.
#pragma once
#include <string>

#include "framework/ZarvoFrameworkSettings.h"

namespace engine {
class World;
}

namespace ZarvoGames::Framework {

class FrameworkResources {
 public:
  explicit FrameworkResources(engine::World& world) : world_(world) {}

  // "<data folder>/ZarvoFrameworkSettingsAndroid.json"; false with the reason.
  bool LoadByName(std::string& error);
  // Loads the settings by name and makes the world's service back-ends from them (the
  // command line's overrides on top); false with the reason.
  bool LoadAndConfigureBackends(std::string& error);
  void Set(const ZarvoFrameworkSettings& settings) {
    settings_ = settings;
    loaded_ = true;
  }
  bool IsLoaded() const { return loaded_; }
  // The settings, loaded now if they were not; defaults (logged) when they cannot be read.
  const ZarvoFrameworkSettings& Get();
  std::string PathByName() const;

 private:
  engine::World& world_;
  ZarvoFrameworkSettings settings_;
  bool loaded_ = false;
};

}  // namespace ZarvoGames::Framework
