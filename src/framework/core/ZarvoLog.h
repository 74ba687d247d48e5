// The framework's logger: one class-wide level and one line format for every service, so a
// log of the services reads the same whichever service wrote it.
#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace ZarvoGames::Framework {

enum class ZarvoLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

class ZarvoLog {
 public:
  static constexpr const char* TAG = "ZarvoFramework";

  static void SetLogLevel(ZarvoLogLevel level) { logLevel_ = level; }
  static ZarvoLogLevel GetLogLevel() { return logLevel_; }

  // Debug lines, written only at DEBUG.
  static void Log(std::string_view tag, std::string_view message);
  // Warning lines, written at WARNING and DEBUG.
  static void LogW(std::string_view tag, std::string_view message);
  // Error lines, always written.
  static void LogE(std::string_view tag, std::string_view message);

  // "<local date and time> - ZarvoFramework/<tag>: <message>", the time read from the current
  // world's wall clock (the system clock when there is no world).
  static std::string Format(std::string_view tag, std::string_view message);
  static std::string Format(std::string_view tag, std::string_view message,
                            std::chrono::system_clock::time_point when);

  // Tests: back to the start-up level.
  static void ResetForTests() { logLevel_ = ZarvoLogLevel::ERROR; }

 private:
  static inline ZarvoLogLevel logLevel_ = ZarvoLogLevel::ERROR;
};

}  // namespace ZarvoGames::Framework
