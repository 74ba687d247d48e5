/*
 * Loads the shipped settings file and checks the values the game relies on, then damages one field
 * at a time in a copy and expects Load to refuse it. The copies go through a temporary file
 * because Load takes a path. A refusal has to name the bad field in its error text, without
 * repeating the attribution key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ZarvoFrameworkSettings.h"

using ZarvoGames::Framework::ZarvoFrameworkSettings;

namespace {

const std::string kShipped = PRESSMORA_SOURCE_DIR "/data/ZarvoFrameworkSettingsAndroid.json";

nlohmann::ordered_json Shipped() {
  std::ifstream in(kShipped);
  // The last two arguments make a syntax error throw and refuse comments in the file.
  return nlohmann::ordered_json::parse(in, nullptr, true, false);
}

TEST(ZarvoFrameworkSettingsTest, TheShippedFileAsksConsentInTheEuropeanRegionsAndKeepsNoKey) {
  ZarvoFrameworkSettings s;
  std::string error;
  ASSERT_TRUE(ZarvoFrameworkSettings::Load(kShipped, s, error)) << error;
  EXPECT_EQ(s.GdprCountries.size(), 33u);
  for (const char* region : {"AT", "DE", "GB", "UK", "IS", "LI", "NO"})
    EXPECT_NE(std::find(s.GdprCountries.begin(), s.GdprCountries.end(), region), s.GdprCountries.end()) << region;
  EXPECT_TRUE(s.IsEnabled);
  EXPECT_FALSE(s.EnableTesting);
  EXPECT_FALSE(s.AdUnitDetails.RewardedVideoAdUnit.empty());
  EXPECT_EQ(s.AttributionKey, "");  // given by the environment
  EXPECT_EQ(s.RemoteConfigCacheExpirySeconds, 3 * 3600);
}

TEST(ZarvoFrameworkSettingsTest, ABadFieldStopsTheLoadNamingItButNeverTheKey) {
  // pointer says where the bad value goes, and named is the text that the error has to contain.
  struct Case {
    const char* pointer;
    nlohmann::ordered_json value;
    const char* named;
  };
  const std::string key = "abcdefghijklmnopqrstuvwxyz012345";  // lower case: not a key's shape
  const Case cases[] = {
      {"/GdprCountries/3", "de", "GdprCountries[3]"},
      {"/PrivacyPolicyUrl", "instagram://user?username=x", "PrivacyPolicyUrl"},
      {"/StorePageUrl", "market://details?id=", "StorePageUrl"},
      {"/Analytics/CollectorUrl", "ftp://127.0.0.1/", "CollectorUrl"},
      {"/Analytics/AttributionKey", key, "AttributionKey"},
      {"/VideoProvider/FillPercent", 101, "FillPercent"},
      {"/VideoProvider/Mode", "sometimes", "Mode"},
      {"/RemoteConfig/CacheExpirySeconds", -1, "CacheExpirySeconds"},
      {"/Surprise", true, "Surprise"},
  };
  const auto dir = std::filesystem::temp_directory_path() / "framework_settings_test";
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    // A fresh copy for each case, so the field under test is the one thing wrong with the
    // document.
    auto doc = Shipped();
    // Indexing by a pointer replaces an existing value, such as the fourth country, and creates a
    // missing member, which is how the unknown field Surprise gets in.
    doc[nlohmann::ordered_json::json_pointer(c.pointer)] = c.value;
    const std::string path = (dir / "s.json").string();
    // The unnamed stream closes at the end of this statement, so the text is fully written before
    // Load opens the file.
    std::ofstream(path) << doc.dump(2);
    ZarvoFrameworkSettings s;
    std::string error;
    EXPECT_FALSE(ZarvoFrameworkSettings::Load(path, s, error)) << c.pointer;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(error.find(key), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
