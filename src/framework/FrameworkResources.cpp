/*
 * Finds, loads and caches the framework settings, and configures the service back-ends from them.
 * Both loading paths go through LoadByName, which stores settings only after a successful read.
 */
#include "framework/FrameworkResources.h"

#include "engine/app/AppContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Backends.h"

namespace ZarvoGames::Framework {

std::string FrameworkResources::PathByName() const {
  const engine::AppContext* app = world_.FindService<engine::AppContext>();
  const std::string dir = app && !app->dataDir.empty() ? app->dataDir : std::string(".");
  return dir + "/" + ZarvoFrameworkSettings::ResourceName + ".json";
}

bool FrameworkResources::LoadByName(std::string& error) {
  ZarvoFrameworkSettings s;
  // Reading into a local leaves the current settings untouched on failure.
  if (!ZarvoFrameworkSettings::Load(PathByName(), s, error)) return false;
  Set(s);
  return true;
}

bool FrameworkResources::LoadAndConfigureBackends(std::string& error) {
  if (!LoadByName(error)) return false;
  const engine::AppContext* app = world_.FindService<engine::AppContext>();
  const std::string dir = app ? app->dataDir : std::string();
  std::string why;
  // If this fails, the settings stay loaded although the result is false.
  if (!world_.Service<engine::Backends>().Configure(settings_.ToBackendSettings(dir), why))
    return error = PathByName() + ": " + why, false;
  return true;
}

const ZarvoFrameworkSettings& FrameworkResources::Get() {
  if (loaded_) return settings_;
  std::string error;
  if (!LoadByName(error)) {
    engine::Log::Error("%s; the framework runs on its defaults", error.c_str());
    // Marking the defaults as loaded means later calls neither read the file again nor repeat the
    // error.
    loaded_ = true;
  }
  return settings_;
}

}  // namespace ZarvoGames::Framework
