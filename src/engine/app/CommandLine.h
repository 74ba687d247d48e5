// The command line of the game (a contract: tests and tools drive the game through it):
//   pressmora [--headless] [--frames N | --seconds S] [--script FILE] [--screenshot FILE]
//             [--save PATH] [--data DIR] [--seed N] [--clock-offset SECONDS] [--away SECONDS]
//             [--region CC] [--scene NAME] [--window WxH] [--log-level error|warning|debug]
//             [--remote-config URL|FILE|none] [--remote-config-expiry SECONDS]
//             [--ads watch|close|none|fail|playfail] [--ads-load-time S] [--ads-video-length S]
//             [--ads-fill PERCENT] [--analytics-url URL|none] [--offers on|off] [--help]
// Every option also takes its value as --option=VALUE. Parsing only; the app acts on it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/BackendOverrides.h"

namespace engine {

struct Options {
  static constexpr double kMaxSeconds = 1e8;  // about three years of game time

  bool headless = false;
  std::optional<int64_t> frames;   // run this many frames, then end
  std::optional<double> seconds;   // run this much game time, then end; (0, kMaxSeconds]
  std::string scriptPath;
  std::string screenshotPath;      // PNG of the last frame
  std::string savePath;            // empty: KeyValueStore::DefaultPath()
  std::string dataDir;             // empty: the app's default
  std::optional<uint64_t> seed;    // empty: the app picks one
  double clockOffsetSeconds = 0;   // the wall clock alone (the player set the time)
  double awaySeconds = 0;          // the wall and the boot-time clock (time really passed)
  std::string region;              // two upper-case letters; empty: from the locale
  std::string scene;               // empty: the normal start-up
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowSet = false;          // --window was given
  LogLevel logLevel = LogLevel::Warning;
  BackendOverrides backends;       // the service back-ends' options
  bool offers = true;              // off: nothing is offered unasked (timed bonus offers)
  bool help = false;               // --help: print HelpText() and end
};

class CommandLine {
 public:
  // False with a one-line error naming the option on an unknown option, a missing or bad value,
  // or --frames together with --seconds. --help stops parsing: the rest is not looked at.
  static bool Parse(int argc, const char* const* argv, Options& out, std::string& error);
  // Frames a run takes: --frames, else --seconds at 60 frames a second (at least one), else -1
  // for no limit.
  static int64_t FrameLimit(const Options& o);
  static std::string HelpText();
};

}  // namespace engine
