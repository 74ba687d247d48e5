/*
 * Turns the JSON settings file into a checked ZarvoFrameworkSettings and converts the stored
 * values for the log and the back-ends. Load reads the text and runs the section readers over one
 * JsonReader, which carries the message of the failure that stopped them. The readers fill a local
 * object, so the caller's settings change only when the whole file passes. GetLogLevel and
 * ToBackendSettings work on the stored fields later and do not repeat those checks.
 */
#include "framework/ZarvoFrameworkSettings.h"

#include <cctype>
#include <filesystem>

#include "common/JsonReader.h"
#include "engine/services/BackendSettings.h"
#include "engine/system/UrlOpener.h"
#include "framework/core/ZarvoLog.h"

namespace ZarvoGames::Framework {

namespace {

// GetLogLevel casts an index of this table straight to the enum, so reordering one without the
// other would change the level: "DEBUG" is found at index 2 and becomes the enum's value 2.
constexpr const char* kLogLevels[] = {"ERROR", "WARNING", "DEBUG"};  // ZarvoLogLevel, in order
// ReadVideos uses the index only to fetch the text back, so the order carries no meaning here,
// unlike that of the log levels.
constexpr const char* kVideoModes[] = {"watch", "close", "none", "fail", "playfail"};

// Gathers the texts in a local list, so a bad element leaves out as it was. The message is placed
// at that element, not at the whole list.
bool StringList(JsonReader& r, const JsonReader::json& j, const std::string& path, const char* key,
                std::vector<std::string>& out) {
  std::vector<std::string> list;
  const bool ok = r.List(j, path, key, true, false, [&](const JsonReader::json& v, const std::string& at) {
    if (!v.is_string()) return r.Fail(at, "expected a text");
    list.push_back(v.get<std::string>());
    return true;
  });
  if (ok) out = std::move(list);
  return ok;
}

// The text reaches out before it is checked, so after a refusal out holds the refused text; Load
// copes by filling a local object. With mayBeEmpty an empty text means "not given"; otherwise it
// has to pass IsWebAddress like any other.
bool WebAddress(JsonReader& r, const JsonReader::json& j, const std::string& path, const char* key, std::string& out,
                bool mayBeEmpty) {
  if (!r.String(j, path, key, out, true)) return false;
  if (mayBeEmpty && out.empty()) return true;
  if (!engine::UrlOpener::IsWebAddress(out)) return r.Fail(JsonReader::Join(path, key), "an http(s) address is needed");
  return true;
}

// Zero passes and -0.5 is refused; no upper limit is set here.
bool Seconds(JsonReader& r, const JsonReader::json& j, const std::string& path, const char* key, double& out) {
  if (!r.Double(j, path, key, out, true)) return false;
  if (out < 0) return r.Fail(JsonReader::Join(path, key), "a number of seconds of 0 or more is needed");
  return true;
}

// The && chain stops at the first failure, and the leading j keeps a null section from being
// dereferenced. ReadRemote, ReadAnalytics and ReadVideos rely on the same order.
bool ReadAdUnits(JsonReader& r, const JsonReader::json& root, Ads::AdUnitDetails& units) {
  const JsonReader::json* j = r.Field(root, "", "AdUnitDetails", true);
  const std::string at = "AdUnitDetails";
  return j && r.Object(*j, at, {"RewardedVideoAdUnit", "BannerAdUnit", "InterstitialAdUnit", "TestDeviceId"}) &&
         r.String(*j, at, "RewardedVideoAdUnit", units.RewardedVideoAdUnit, true) &&
         r.String(*j, at, "BannerAdUnit", units.BannerAdUnit, true) &&
         r.String(*j, at, "InterstitialAdUnit", units.InterstitialAdUnit, true) &&
         StringList(r, *j, at, "TestDeviceId", units.TestDeviceId);
}

bool ReadConsent(JsonReader& r, const JsonReader::json& root, ZarvoFrameworkSettings& s) {
  if (!(r.Bool(root, "", "IsEnabled", s.IsEnabled, true) && r.Bool(root, "", "EnableTesting", s.EnableTesting, true) &&
        StringList(r, root, "", "GdprCountries", s.GdprCountries)))
    return false;
  for (size_t i = 0; i < s.GdprCountries.size(); ++i) {
    const std::string& c = s.GdprCountries[i];
    // The size is tested first, so c[0] and c[1] exist. "GB" passes, while "gb" and "GBR" are
    // refused with their index in the message. The casts are needed because isupper is undefined
    // for negative char values.
    if (c.size() != 2 || !std::isupper(static_cast<unsigned char>(c[0])) || !std::isupper(static_cast<unsigned char>(c[1])))
      return r.Fail(JsonReader::At("GdprCountries", i), "two upper-case letters are needed");
  }
  return true;
}

// Source is accepted as any text; ToBackendSettings later tells "none", a web address and a file
// apart.
bool ReadRemote(JsonReader& r, const JsonReader::json& root, ZarvoFrameworkSettings& s) {
  const JsonReader::json* j = r.Field(root, "", "RemoteConfig", true);
  return j && r.Object(*j, "RemoteConfig", {"Source", "CacheExpirySeconds"}) &&
         r.String(*j, "RemoteConfig", "Source", s.RemoteConfigSource, true) &&
         Seconds(r, *j, "RemoteConfig", "CacheExpirySeconds", s.RemoteConfigCacheExpirySeconds);
}

bool ReadAnalytics(JsonReader& r, const JsonReader::json& root, ZarvoFrameworkSettings& s) {
  const JsonReader::json* j = r.Field(root, "", "Analytics", true);
  if (!(j && r.Object(*j, "Analytics", {"CollectorUrl", "AttributionKey"}) &&
        WebAddress(r, *j, "Analytics", "CollectorUrl", s.AnalyticsCollectorUrl, true) &&
        r.String(*j, "Analytics", "AttributionKey", s.AttributionKey, true)))
    return false;
  const std::string& key = s.AttributionKey;
  // An empty key passes because the loop below has nothing to test. A key of 31 characters is
  // already refused here, and one lower-case letter among 32 turns shaped false for good.
  bool shaped = key.empty() || key.size() == 32;
  for (char c : key) shaped = shaped && (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)));
  // The key itself never goes into a message.
  if (!shaped) return r.Fail("Analytics.AttributionKey", "32 upper-case letters and digits, or empty, are needed");
  return true;
}

bool ReadVideos(JsonReader& r, const JsonReader::json& root, ZarvoFrameworkSettings& s) {
  const std::string at = "VideoProvider";
  const JsonReader::json* j = r.Field(root, "", "VideoProvider", true);
  int mode = 0;
  if (!(j && r.Object(*j, at, {"Mode", "FillPercent", "LoadSeconds", "VideoSeconds", "CloseAfterSeconds", "ExpireSeconds"}) &&
        r.Enum(*j, at, "Mode", kVideoModes, mode, true) && r.Double(*j, at, "FillPercent", s.VideoFillPercent, true) &&
        Seconds(r, *j, at, "LoadSeconds", s.VideoLoadSeconds) && Seconds(r, *j, at, "VideoSeconds", s.VideoSeconds) &&
        Seconds(r, *j, at, "CloseAfterSeconds", s.VideoCloseAfterSeconds) &&
        Seconds(r, *j, at, "ExpireSeconds", s.VideoExpireSeconds)))
    return false;
  // mode is meaningful only once Enum has succeeded: "close" gives 1, and kVideoModes[1] puts the
  // same text into the settings.
  s.VideoMode = kVideoModes[mode];
  // Both ends are allowed, so 0 and 100 pass and 100.5 is refused.
  if (s.VideoFillPercent < 0 || s.VideoFillPercent > 100)
    return r.Fail(JsonReader::Join(at, "FillPercent"), "a percentage from 0 to 100 is needed");
  return true;
}

}  // namespace

bool ZarvoFrameworkSettings::Load(const std::string& path, ZarvoFrameworkSettings& out, std::string& error) {
  std::string text;
  // No JsonReader exists yet, so ReadFile writes to error itself; later failures are copied from
  // r.Error().
  if (!JsonReader::ReadFile(path, text, error)) return false;
  JsonReader r(path);
  JsonReader::json root;
  // Starts from the struct's defaults and is dropped on failure, so half-read values never reach
  // out.
  ZarvoFrameworkSettings s;
  int level = 0;
  // Parse has to come first, since everything after it looks into root. Evaluation ends at the
  // first false, so one failure is reported per load.
  const bool ok =
      r.Parse(text, root) &&
      r.Object(root, "", {"AdUnitDetails", "IsEnabled", "EnableTesting", "GdprCountries", "ApplicationName",
                          "ApplicationId", "PrivacyPolicyUrl", "StorePageUrl", "ITunesUrl", "LogLevel", "RemoteConfig",
                          "Analytics", "VideoProvider"}) &&
      ReadAdUnits(r, root, s.AdUnitDetails) && ReadConsent(r, root, s) &&
      r.String(root, "", "ApplicationName", s.ApplicationName, true) &&
      r.String(root, "", "ApplicationId", s.ApplicationId, true) &&
      WebAddress(r, root, "", "PrivacyPolicyUrl", s.PrivacyPolicyUrl, false) &&
      WebAddress(r, root, "", "StorePageUrl", s.StorePageUrl, false) &&
      WebAddress(r, root, "", "ITunesUrl", s.ITunesUrl, true) && r.Enum(root, "", "LogLevel", kLogLevels, level, true) &&
      ReadRemote(r, root, s) && ReadAnalytics(r, root, s) && ReadVideos(r, root, s);
  if (!ok) {
    error = r.Error();
    return false;
  }
  s.LogLevel = kLogLevels[level];
  out = std::move(s);
  return true;
}

// A text outside the table, possible because LogLevel is a public field, gives ERROR. The bound 3
// is the table's length and has to grow with it.
ZarvoLogLevel ZarvoFrameworkSettings::GetLogLevel() const {
  for (int i = 0; i < 3; ++i)
    if (LogLevel == kLogLevels[i]) return static_cast<ZarvoLogLevel>(i);
  return ZarvoLogLevel::ERROR;
}

engine::BackendSettings ZarvoFrameworkSettings::ToBackendSettings(const std::string& dataDir) const {
  engine::BackendSettings b;
  b.remoteSource = RemoteConfigSource;
  // Only a relative file name is moved: "remote.json" with the data directory "data" becomes
  // remote.json inside data. "none", a web address and an absolute path stay as they are, and an
  // empty dataDir leaves a relative name relative to the working directory.
  if (b.remoteSource != "none" && !engine::UrlOpener::IsWebAddress(b.remoteSource) &&
      std::filesystem::path(b.remoteSource).is_relative() && !dataDir.empty())
    b.remoteSource = (std::filesystem::path(dataDir) / b.remoteSource).string();
  b.remoteCacheExpirySeconds = RemoteConfigCacheExpirySeconds;
  // The mode is stored as text and becomes the provider's own value only here; a loaded one is
  // always a name from kVideoModes.
  engine::LocalVideoAds::ParseMode(VideoMode, b.videos.mode);
  b.videos.fillPercent = VideoFillPercent;
  b.videos.loadSeconds = VideoLoadSeconds;
  b.videos.videoSeconds = VideoSeconds;
  b.videos.closeAfterSeconds = VideoCloseAfterSeconds;
  b.videos.expireSeconds = VideoExpireSeconds;
  b.upload.url = AnalyticsCollectorUrl;
  b.upload.apiKey = AttributionKey;
  return b;
}

}  // namespace ZarvoGames::Framework
