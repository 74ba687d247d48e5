// The device's region, a two-letter country code in upper case: from the locale the process
// runs in (the first set of LC_ALL, LC_MESSAGES and LANG, as the C library picks them), such
// as "de_DE.UTF-8" -> "DE". A locale without a region ("C", "POSIX", "en") gives none (empty).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class DeviceRegion {
 public:
  using Lookup = std::function<const char*(const char* name)>;

  // The region of the locale named by the environment (std::getenv by default).
  static std::string FromEnvironment(const Lookup& lookup = {});
  // The region of one locale name ("language_REGION.codeset@modifier").
  static std::string FromLocaleName(std::string_view locale);
};

}  // namespace engine
