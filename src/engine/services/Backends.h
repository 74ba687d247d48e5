// The service back-ends of a world (world.Service<Backends>()): remote values, rewarded
// videos and analytics, each behind its interface. The app hands in the command line's
// overrides and the save's path; the game then calls Configure with its own settings, and
// its services use Remote(), Videos() and Analytics(). Until Configure, each is made from
// the defaults (with the overrides) when first asked for. Tests put fakes in with the
// setters; whatever is replaced is destroyed, so configure before handing references out.
#pragma once
#include <memory>
#include <string>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/BackendOverrides.h"
#include "engine/services/BackendSettings.h"
#include "engine/services/RemoteValues.h"
#include "engine/services/RewardedVideoProvider.h"

namespace engine {

class World;

class Backends {
 public:
  explicit Backends(World& world);
  ~Backends();
  Backends(const Backends&) = delete;
  Backends& operator=(const Backends&) = delete;

  void SetOverrides(const BackendOverrides& overrides) { overrides_ = overrides; }
  const BackendOverrides& GetOverrides() const { return overrides_; }
  void SetSavePath(std::string path) { savePath_ = std::move(path); }

  // Makes every back-end anew from the settings with the overrides on top. False, with the
  // reason, for a remote source that is not "none", an http(s) address or a readable file
  // (the back-ends are then made from the defaults).
  bool Configure(const BackendSettings& settings, std::string& error);
  // The settings in force (overrides applied, paths filled in).
  const BackendSettings& GetSettings() const { return settings_; }

  RemoteValues& Remote();
  RewardedVideoProvider& Videos();
  AnalyticsSink& Analytics();

  void SetRemoteSource(std::unique_ptr<RemoteDocumentSource> source);
  void SetVideos(std::unique_ptr<RewardedVideoProvider> videos);
  void SetAnalytics(std::unique_ptr<AnalyticsSink> analytics);

  // Checks a remote source text; false with the reason.
  static bool CheckRemoteSource(const std::string& source, std::string& error);

 private:
  void Apply(BackendSettings& s) const;
  // The defaults with the overrides, unless configured already.
  void Settle();
  void MakeRemote(std::unique_ptr<RemoteDocumentSource> source);
  std::unique_ptr<RemoteDocumentSource> MakeSource() const;

  World& world_;
  BackendOverrides overrides_;
  std::string savePath_;
  BackendSettings settings_;
  bool configured_ = false;
  std::unique_ptr<RemoteValues> remote_;
  std::unique_ptr<RewardedVideoProvider> videos_;
  std::unique_ptr<AnalyticsSink> analytics_;
};

}  // namespace engine
