// The framework's settings asset, "ZarvoFrameworkSettingsAndroid" in the game's data: the ad
// units, the consent switches and regions, the publisher's addresses, and where the services'
// back-ends are (remote configuration, analytics collector, the local video provider).
#pragma once
#include <string>
#include <vector>

#include "framework/ads/AdUnitDetails.h"

namespace engine {
struct BackendSettings;
}

namespace ZarvoGames::Framework {

enum class ZarvoLogLevel;

struct ZarvoFrameworkSettings {
  static constexpr const char* ResourceName = "ZarvoFrameworkSettingsAndroid";

  Ads::AdUnitDetails AdUnitDetails;
  bool IsEnabled = true;       // the consent check is active
  bool EnableTesting = false;  // every start asks for consent
  std::vector<std::string> GdprCountries;  // where consent is asked: two upper-case letters each
  std::string ApplicationName = "Pressmora";
  std::string ApplicationId;
  std::string PrivacyPolicyUrl;  // http(s)
  std::string StorePageUrl;      // http(s): the game's store page is this followed by ApplicationId
  std::string ITunesUrl;
  std::string LogLevel = "ERROR";  // "ERROR", "WARNING" or "DEBUG"

  // The back-ends.
  std::string RemoteConfigSource = "none";  // "none", an http(s) address, or a file (relative: to the data)
  double RemoteConfigCacheExpirySeconds = 3 * 3600;
  std::string AnalyticsCollectorUrl;  // empty: events are only recorded
  std::string AttributionKey;         // the collector's key; empty here, given by the environment
  std::string VideoMode = "watch";    // the local video provider, as --ads takes it
  double VideoFillPercent = 100;
  double VideoLoadSeconds = 1;
  double VideoSeconds = 5;
  double VideoCloseAfterSeconds = 2;
  double VideoExpireSeconds = 3600;

  // Reads and checks the file; false with a message naming the file and the field.
  static bool Load(const std::string& path, ZarvoFrameworkSettings& out, std::string& error);
  // The back-ends' settings; a relative remote file is found in dataDir.
  engine::BackendSettings ToBackendSettings(const std::string& dataDir) const;
  ZarvoLogLevel GetLogLevel() const;
};

}  // namespace ZarvoGames::Framework
