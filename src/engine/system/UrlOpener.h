// Opens a web address in the system's browser. The app gives it the system's opener when it
// has a window; headless runs and tests have none, so there an address is only logged and
// remembered, and nothing leaves the process. Only http(s) addresses reach the system: an
// address from data or from the network must not start a program through some other scheme.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class World;

class UrlOpener {
 public:
  // Hands the address to the system; false when the system could not open it.
  using Handler = std::function<bool(const std::string& url)>;

  UrlOpener() = default;
  explicit UrlOpener(World&) {}

  // The current world's opener.
  static UrlOpener& Current();

  // False (logged) for an address that is not "scheme:rest" in printable ASCII without
  // spaces, for one the system is not given (not http(s)), or when the system fails. Without
  // a handler a well-formed address is recorded and reported as opened.
  bool Open(std::string_view url);
  static bool IsWellFormed(std::string_view url);
  // "http://" or "https://" (any case), a host, and printable ASCII without spaces.
  static bool IsWebAddress(std::string_view url);

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  bool HasHandler() const { return static_cast<bool>(handler_); }

  // The last well-formed address asked for, and how many were asked for.
  const std::string& LastUrl() const { return lastUrl_; }
  int OpenCount() const { return openCount_; }

 private:
  Handler handler_;
  std::string lastUrl_;
  int openCount_ = 0;
};

}  // namespace engine
