/*
 * Checks how a region is taken from a locale name and which environment variable supplies that
 * name. FromEnvironment gets its lookup as a function, so the cases run on maps and leave the real
 * environment alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/system/DeviceRegion.h"

using namespace engine;

namespace {

TEST(DeviceRegionTest, TheRegionOfALocaleName) {
  // Two letters after the underscore count, in upper case and without codeset or modifier:
  // pt_br.utf8 gives BR. Digits, extra characters or a missing language give an empty region.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "DE"}, {"en_GB", "GB"},     {"pt_br.utf8", "BR"},  {"sr_RS@latin", "RS"},
      {"nb_NO.UTF-8@x", "NO"}, {"C", ""},         {"C.UTF-8", ""},       {"POSIX", ""},
      {"en", ""},            {"en_US1", ""},      {"en_1A", ""},         {"", ""},
      {"es_419", ""},        {"_DE", ""},
  };
  for (const auto& [locale, region] : cases) EXPECT_EQ(DeviceRegion::FromLocaleName(locale), region) << locale;
}

TEST(DeviceRegionTest, TheFirstLocaleVariableThatIsSetDecides) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* region;
  };
  const Case cases[] = {
      {{{"LANG", "fr_FR.UTF-8"}}, "FR"},
      {{{"LC_MESSAGES", "it_IT"}, {"LANG", "fr_FR.UTF-8"}}, "IT"},
      {{{"LC_ALL", "de_AT"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "fr_FR"}}, "AT"},
      {{{"LC_ALL", ""}, {"LANG", "fi_FI"}}, "FI"},  // set but empty: not set
      {{{"LC_ALL", "C"}, {"LANG", "fi_FI"}}, ""},   // a locale without a region: none
      {{}, ""},
  };
  for (const Case& c : cases) {
    // Null means the variable is absent, as with getenv; "" means set but empty.
    auto lookup = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DeviceRegion::FromEnvironment(lookup), c.region) << c.region;
  }
}

}  // namespace
