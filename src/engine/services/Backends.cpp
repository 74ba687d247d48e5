/*
 * Holds the settings of the remote values, videos and analytics and builds each back-end when it
 * is first asked for. Settings are fixed either by Configure or, failing that, by Settle on first
 * use; both lay the command line's overrides on top through Apply. Overrides and the save path
 * therefore have to be set before either runs. Configure drops the existing back-ends, and the
 * next getter call builds them from the new settings.
 */
#include "engine/services/Backends.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/HttpClient.h"
#include "engine/system/UrlOpener.h"
#include "engine/services/HttpDocumentSource.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalDocumentSource.h"
#include "engine/services/MainThreadQueue.h"
#include "engine/store/KeyValueStore.h"
#include "engine/system/WallClock.h"

namespace engine {

Backends::Backends(World& world) : world_(world) {
  // Made first, so they outlive the back-ends that use them (services end in reverse order).
  world_.Service<MainThreadQueue>();
  world_.Service<KeyValueStore>();
  world_.Service<WallClock>();
}

Backends::~Backends() {
  // The analytics first: its last events may still go to the outbox.
  analytics_.reset();
  videos_.reset();
  remote_.reset();
}

bool Backends::CheckRemoteSource(const std::string& source, std::string& error) {
  if (source == "none" || UrlOpener::IsWebAddress(source)) return true;
  if (source.find("://") != std::string::npos) {
    error = "'" + source + "' is not an http(s) address";
    return false;
  }
  std::error_code ec;
  // The error_code overload reports a bad path as false instead of throwing.
  if (source.empty() || !std::filesystem::is_regular_file(source, ec)) {
    error = "'" + source + "' is not none, an http(s) address or a file";
    return false;
  }
  return true;
}

// An override replaces a setting only when it was given, so an explicit 0 or empty string still
// counts.
void Backends::Apply(BackendSettings& s) const {
  const BackendOverrides& o = overrides_;
  if (o.remoteSource) s.remoteSource = *o.remoteSource;
  if (o.remoteCacheExpiry) s.remoteCacheExpirySeconds = *o.remoteCacheExpiry;
  if (o.adsMode) s.videos.mode = *o.adsMode;
  if (o.adsLoadSeconds) s.videos.loadSeconds = *o.adsLoadSeconds;
  if (o.adsVideoSeconds) s.videos.videoSeconds = *o.adsVideoSeconds;
  if (o.adsFillPercent) s.videos.fillPercent = *o.adsFillPercent;
  if (o.analyticsUrl) s.upload.url = *o.analyticsUrl;
  if (o.analyticsKey) s.upload.apiKey = *o.analyticsKey;
  if (o.seed) s.videos.seed = *o.seed;
  // The save path only fills gaps: a path the game chose is kept, and without a save path both may
  // stay empty.
  if (!savePath_.empty()) {
    if (s.eventRecordPath.empty()) s.eventRecordPath = savePath_ + ".events.jsonl";
    if (s.eventQueuePath.empty()) s.eventQueuePath = savePath_ + ".events.db";
  }
}

bool Backends::Configure(const BackendSettings& settings, std::string& error) {
  BackendSettings s = settings;
  Apply(s);
  // Checked after Apply, since an override may have replaced the game's value.
  bool ok = CheckRemoteSource(s.remoteSource, error);
  // A bad value switches off only its own feature; the other settings still take effect although
  // the result is false.
  if (!ok) s.remoteSource = "none";
  if (!s.upload.url.empty() && !UrlOpener::IsWebAddress(s.upload.url)) {
    // When both addresses are bad, the reason for the remote source is the one reported.
    if (ok) error = "'" + s.upload.url + "' is not an http(s) address";
    ok = false;
    s.upload.url.clear();
  }
  // Destroys the back-ends, including ones put in with the setters, so references from the getters
  // are invalid after this.
  analytics_.reset();
  videos_.reset();
  remote_.reset();
  settings_ = std::move(s);
  configured_ = true;
  return ok;
}

std::unique_ptr<RemoteDocumentSource> Backends::MakeSource() const {
  MainThreadQueue& queue = world_.Service<MainThreadQueue>();
  const BackendSettings& s = settings_;
  if (UrlOpener::IsWebAddress(s.remoteSource))
    return std::make_unique<HttpDocumentSource>(queue, s.remoteSource, s.remoteTimeoutSeconds, s.remoteMaxBytes);
  // The source "none" is passed on as an empty path, so RemoteValues has a source object in either
  // case.
  return std::make_unique<LocalDocumentSource>(queue, s.remoteSource == "none" ? std::string() : s.remoteSource,
                                               s.remoteMaxBytes);
}

// Shared by the getter and SetRemoteSource, so a source put in by hand gets the same store prefix
// and cache expiry. Reads settings_, which must be settled by then.
void Backends::MakeRemote(std::unique_ptr<RemoteDocumentSource> source) {
  remote_ = std::make_unique<RemoteValues>(std::move(source), world_.Service<MainThreadQueue>(),
                                           world_.Service<KeyValueStore>(), world_.Service<WallClock>(),
                                           settings_.remoteStorePrefix);
  remote_->SetCacheExpiry(settings_.remoteCacheExpirySeconds);
}

RemoteValues& Backends::Remote() {
  Settle();
  if (!remote_) MakeRemote(MakeSource());
  return *remote_;
}

RewardedVideoProvider& Backends::Videos() {
  Settle();
  if (!videos_) videos_ = std::make_unique<LocalVideoAds>(world_, settings_.videos);
  return *videos_;
}

AnalyticsSink& Backends::Analytics() {
  Settle();
  if (!analytics_) {
    LocalAnalytics::Settings a;
    a.journalPath = settings_.eventRecordPath;
    a.queuePath = settings_.eventQueuePath;
    a.upload = settings_.upload;
    analytics_ = std::make_unique<LocalAnalytics>(world_, a);
  }
  return *analytics_;
}

void Backends::SetRemoteSource(std::unique_ptr<RemoteDocumentSource> source) {
  Settle();
  MakeRemote(std::move(source));
}

// Passing null makes the next Videos() call build the local provider again.
void Backends::SetVideos(std::unique_ptr<RewardedVideoProvider> videos) {
  Settle();
  videos_ = std::move(videos);
}

void Backends::SetAnalytics(std::unique_ptr<AnalyticsSink> analytics) {
  Settle();
  analytics_ = std::move(analytics);
}

// Runs at the head of each getter and setter. After the first time it does nothing, so overrides
// or a save path set later wait for the next Configure.
void Backends::Settle() {
  if (configured_) return;
  settings_ = {};
  Apply(settings_);
  // There is no caller to hand the reason to here, so it is logged and the remote source falls
  // back to none.
  if (std::string error; !CheckRemoteSource(settings_.remoteSource, error)) {
    Log::Error("Backends: remote source %s; using none", error.c_str());
    settings_.remoteSource = "none";
  }
  configured_ = true;
}

}  // namespace engine
