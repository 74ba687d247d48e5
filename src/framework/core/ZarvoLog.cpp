/*
 * Filters framework messages by the shared level, then passes the survivors to the engine log. Log
 * and LogW compare the level before Write builds any text, so a suppressed line costs no
 * formatting. The stamp comes from Now, which ties it to the world's clock while a world exists.
 */
#include "framework/core/ZarvoLog.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/system/WallClock.h"

namespace ZarvoGames::Framework {

namespace {

std::chrono::system_clock::time_point Now() {
  if (engine::World* w = engine::World::CurrentOrNull()) return w->Service<engine::WallClock>().Now();
  return std::chrono::system_clock::now();
}

void Write(engine::LogLevel level, std::string_view tag, std::string_view message) {
  const std::string line = ZarvoLog::Format(tag, message);
  switch (level) {
    // The line goes in as an argument to "%s", so a percent sign inside a message is printed and
    // not read as a format.
    case engine::LogLevel::Error: engine::Log::Error("%s", line.c_str()); break;
    case engine::LogLevel::Warning: engine::Log::Warning("%s", line.c_str()); break;
    case engine::LogLevel::Debug: engine::Log::Debug("%s", line.c_str()); break;
  }
}

}  // namespace

void ZarvoLog::Log(std::string_view tag, std::string_view message) {
  if (logLevel_ == ZarvoLogLevel::DEBUG) Write(engine::LogLevel::Debug, tag, message);
}

void ZarvoLog::LogW(std::string_view tag, std::string_view message) {
  // Levels are ordered by how much they let through: WARNING (1) and DEBUG (2) pass, ERROR (0)
  // does not.
  if (logLevel_ >= ZarvoLogLevel::WARNING) Write(engine::LogLevel::Warning, tag, message);
}

void ZarvoLog::LogE(std::string_view tag, std::string_view message) { Write(engine::LogLevel::Error, tag, message); }

std::string ZarvoLog::Format(std::string_view tag, std::string_view message) { return Format(tag, message, Now()); }

std::string ZarvoLog::Format(std::string_view tag, std::string_view message,
                             std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  // localtime_r fills the caller's struct, so no static buffer is shared between threads.
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string line;
  // The fixed parts take 39 characters (19 of them the stamp), so 64 leaves room and the appends
  // need no second allocation.
  line.reserve(64 + tag.size() + message.size());
  line.append(stamp).append(" - ").append(TAG).append("/").append(tag).append(": ").append(message);
  return line;
}

}  // namespace ZarvoGames::Framework
