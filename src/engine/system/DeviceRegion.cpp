/*
 * Finds the first non-empty locale variable, cuts off its codeset and modifier, and returns the
 * two letters after the underscore in upper case.
 */
#include "engine/system/DeviceRegion.h"

#include <cstdlib>

namespace engine {

namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string DeviceRegion::FromLocaleName(std::string_view locale) {
  const size_t end = locale.find_first_of(".@");
  if (end != std::string_view::npos) locale = locale.substr(0, end);
  const size_t u = locale.find('_');
  // "de_DE" has u = 2 and size 5 and passes; "zh_Hant_TW" has size 10 and gives no region.
  if (u == std::string_view::npos || u < 2 || locale.size() != u + 3) return {};  // a language, then the region
  const char a = locale[u + 1], b = locale[u + 2];
  if (!IsLetter(a) || !IsLetter(b)) return {};
  return {Upper(a), Upper(b)};
}

std::string DeviceRegion::FromEnvironment(const Lookup& lookup) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup ? lookup(name) : std::getenv(name);
    // A set locale without a region still ends the search: LC_ALL=C hides LANG=de_DE.
    if (value && *value) return FromLocaleName(value);  // the first one set decides
  }
  return {};
}

}  // namespace engine
