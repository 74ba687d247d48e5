// Levelled logging to stderr.
#pragma once
#include <cstdarg>

namespace engine {

enum class LogLevel { Error = 0, Warning = 1, Debug = 2 };

class Log {
 public:
  static void SetLevel(LogLevel level);
  static LogLevel GetLevel();
  // Parses "error", "warning" or "debug"; false for anything else.
  static bool ParseLevel(const char* text, LogLevel& out);
  static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Write(LogLevel level, const char* fmt, va_list args);
};

}  // namespace engine
