/*
 * Filters messages by severity and prints them to stderr, one per line. The three printf-style
 * entry points pack their arguments and pass them to Write, which compares the level with the
 * process-wide threshold gLevel.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {
LogLevel gLevel = LogLevel::Warning;
// Indexed by the LogLevel value, so the order must match the enum.
const char* const kNames[] = {"error", "warning", "debug"};
}  // namespace

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::GetLevel() { return gLevel; }

// Case-sensitive; out is left untouched when nothing matches.
bool Log::ParseLevel(const char* text, LogLevel& out) {
  for (int i = 0; i < 3; ++i) {
    if (std::strcmp(text, kNames[i]) == 0) {
      out = static_cast<LogLevel>(i);
      return true;
    }
  }
  return false;
}

void Log::Write(LogLevel level, const char* fmt, va_list args) {
  // Larger values are more verbose: at the default Warning (1), Debug (2) is dropped.
  if (static_cast<int>(level) > static_cast<int>(gLevel)) return;
  std::fprintf(stderr, "[%s] ", kNames[static_cast<int>(level)]);
  std::vfprintf(stderr, fmt, args);
  std::fputc('\n', stderr);
}

#define PRESSMORA_LOG_FN(name, level) \
  void Log::name(const char* fmt, ...) { \
    va_list args;                        \
    va_start(args, fmt);                 \
    Write(level, fmt, args);             \
    va_end(args);                        \
  }
PRESSMORA_LOG_FN(Error, LogLevel::Error)
PRESSMORA_LOG_FN(Warning, LogLevel::Warning)
PRESSMORA_LOG_FN(Debug, LogLevel::Debug)
#undef PRESSMORA_LOG_FN

}  // namespace engine
