// The one place that makes the framework's services, on this world's back-ends, and
// registers them in ZarvoServices.
#pragma once

namespace engine {
class World;
}

namespace ZarvoGames::Framework {

struct ZarvoFrameworkSettings;

class ZarvoServiceLocator {
 public:
  // Analytics, remote configuration, ads and consent, made in that order and registered as
  // consent, ads (under AdService), analytics, remote configuration.
  static void Locate(engine::World& world, const ZarvoFrameworkSettings& settings);
};

}  // namespace ZarvoGames::Framework
