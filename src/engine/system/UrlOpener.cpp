#include "engine/system/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

UrlOpener& UrlOpener::Current() { return World::Current().Service<UrlOpener>(); }

bool UrlOpener::IsWellFormed(std::string_view url) {
  // The scheme: a letter, then letters, digits, '+', '-' or '.', up to the ':'.
  const size_t colon = url.find(':');
  if (colon == 0 || colon == std::string_view::npos || colon + 1 == url.size() || !IsAlpha(url[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = url[i];
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  // Printable ASCII only: a space or a control character would end or split the address.
  for (char c : url)
    if (c <= ' ' || c >= 0x7f) return false;
  return true;
}

bool UrlOpener::IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  const size_t start = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (start == 0) return false;
  const char first = url[start];
  if (first == '/' || first == '?' || first == '#' || first == ':') return false;
  for (char c : url)
    if (c <= ' ' || c >= 0x7f) return false;
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsWellFormed(url)) {
    Log::Error("UrlOpener: not an address, not opened: '%.*s'", static_cast<int>(url.size()), url.data());
    return false;
  }
  lastUrl_.assign(url);
  ++openCount_;
  if (!handler_) {
    Log::Debug("UrlOpener: no system opener, would open %s", lastUrl_.c_str());
    return true;
  }
  // A data-driven address must not start a program: the system gets web pages only.
  if (!IsWebAddress(lastUrl_)) {
    Log::Error("UrlOpener: only web addresses are opened, not %s", lastUrl_.c_str());
    return false;
  }
  if (handler_(lastUrl_)) return true;
  Log::Error("UrlOpener: the system could not open %s", lastUrl_.c_str());
  return false;
}

}  // namespace engine
