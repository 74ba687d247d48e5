// The settings of the service back-ends, as the game gives them (from its data) and as the
// command line overrides them (BackendOverrides).
#pragma once
#include <cstddef>
#include <string>

#include "engine/services/EventUploader.h"
#include "engine/services/LocalVideoAds.h"
#include "engine/services/RemoteValues.h"

namespace engine {

struct BackendSettings {
  // The remote document: "none", an http(s) address, or the path of a local file.
  std::string remoteSource = "none";
  double remoteTimeoutSeconds = 10;
  size_t remoteMaxBytes = 1 << 20;
  double remoteCacheExpirySeconds = RemoteValues::kDefaultCacheExpirySeconds;
  std::string remoteStorePrefix = "RemoteValues";  // the store keys of the kept values

  LocalVideoAds::Settings videos;

  // The event record and the outbox; empty: beside the save ("<save>.events.jsonl",
  // "<save>.events.db"), or none when the save is not a file.
  std::string eventRecordPath;
  std::string eventQueuePath;
  EventUploader::Settings upload;  // an empty url: events are only recorded
};

}  // namespace engine
