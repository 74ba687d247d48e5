/*
 * Demangles a type's runtime name and rewrites each "::" as a dot; the short name is cut from that
 * result.
 */
#include "common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ZarvoGames {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // If demangling fails, the mangled name is used.
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  std::string dotted;
  dotted.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted.push_back('.');
      ++i;
    } else {
      dotted.push_back(name[i]);
    }
  }
  return dotted;
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  size_t dot = full.rfind('.');
  // A class outside any namespace has no dot and returns whole.
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace ZarvoGames
