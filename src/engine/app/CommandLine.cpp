/*
 * Turns the argument list into Options with the help of one table. Parse looks each argument up in
 * kOptions, whose value column tells whether a value must follow, and hands name and text to
 * Apply, which checks the range and stores the result. Everything collects in a local Options that
 * reaches the caller only on success, so a failed parse leaves the caller's copy untouched. Apply
 * reports just the reason, and Parse puts the option's name in front.
 */
#include "engine/app/CommandLine.h"

#include "engine/app/TextParse.h"
#include "engine/services/Backends.h"
#include "engine/services/HttpClient.h"
#include "engine/system/UrlOpener.h"
#include "engine/system/WallClock.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// The value text has two uses: non-null, it makes Parse demand a value, and it is the placeholder
// shown by the help and by errors such as "--frames needs a value (N)".
struct OptionInfo {
  const char* name;
  const char* value;  // null: a flag
  const char* help;
};

// The help prints the rows in this order. A new option that takes a value also needs a branch in
// Apply, which otherwise accepts and drops it, and a place in the usage lines of HelpText, which
// are written by hand.
const OptionInfo kOptions[] = {
    {"--headless", nullptr, "no window and no audio device; frames of 1/60 s as fast as possible"},
    {"--frames", "N", "run N frames, then end"},
    {"--seconds", "S", "run S seconds of game time, then end (not with --frames)"},
    {"--script", "FILE", "play the timed input events of FILE"},
    {"--screenshot", "FILE", "write a PNG of the last frame to FILE"},
    {"--save", "PATH", "save file (default $XDG_DATA_HOME/pressmora/save.db)"},
    {"--data", "DIR", "folder of the game's data files"},
    {"--seed", "N", "seed of the random generator, for repeatable runs"},
    {"--clock-offset", "SECONDS", "move the wall clock by SECONDS (negative: back)"},
    {"--away", "SECONDS", "start as after an absence: the wall and the boot-time clock SECONDS ahead"},
    {"--region", "CC", "device region, a two-letter country code (default: the locale)"},
    {"--scene", "NAME", "start the named scene directly instead of the normal start-up"},
    {"--window", "WxH", "window size in pixels (default 540x960)"},
    {"--log-level", "LEVEL", "error, warning or debug (default warning)"},
    {"--remote-config", "SOURCE", "remote configuration from an http(s) address, a file, or none"},
    {"--remote-config-expiry", "S", "seconds a fetched configuration is used before fetching again (0: never)"},
    {"--ads", "MODE", "rewarded videos: watch, close (early), none (no fill), fail (loads) or playfail"},
    {"--ads-load-time", "S", "seconds a video takes to load"},
    {"--ads-video-length", "S", "seconds a video plays"},
    {"--ads-fill", "PERCENT", "chance that a video load fills, 0 to 100"},
    {"--analytics-url", "URL", "upload analytics events to this collector (none: only record them)"},
    {"--offers", "on|off", "off: the game makes no offers of its own accord, so scripted taps land where aimed"},
    {"--help", nullptr, "print this help and end"},
};

using text::ParseWhole;
using text::Quoted;

// Options also take a leading '+' on numbers ("--clock-offset +3600").
bool ParseNumber(std::string_view s, double& out) {
  if (s.starts_with('+')) {
    s.remove_prefix(1);
    // With the plus removed, a second sign would reach the general parser as a valid one; "+-5"
    // and "++5" are refused here.
    if (s.starts_with('+') || s.starts_with('-')) return false;
  }
  return text::ParseNumber(s, out);
}

// Splits at the first lower-case x, so "540x960" gives 540 and 960 while "540X960" fails. Each
// side must lie in 1 to 16384, and w and h are written only once both have passed.
bool ParseWindow(std::string_view text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int a = 0, b = 0;
  if (!ParseWhole(text.substr(0, x), a) || !ParseWhole(text.substr(x + 1), b)) return false;
  if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
  w = a;
  h = b;
  return true;
}


// Applies one option's value; false with the reason (without the option's name).
bool Apply(std::string_view name, std::string_view value, Options& o, std::string& why) {
  if (name == "--frames") {
    int64_t n = 0;
    // The comma operator assigns the reason to why first and then yields false as the return
    // value; the branches below use the same form.
    if (!ParseWhole(value, n) || n < 1) return why = Quoted(value) + " is not a whole number of frames (1 or more)", false;
    o.frames = n;
  } else if (name == "--seconds") {
    double s = 0;
    // Bounded here, so the frame count made from it is always a sound integer.
    if (!ParseNumber(value, s) || s <= 0 || s > Options::kMaxSeconds)
      return why = Quoted(value) + " is not a positive number of seconds (at most 100000000)", false;
    o.seconds = s;
  } else if (name == "--script") {
    o.scriptPath = value;
  } else if (name == "--screenshot") {
    o.screenshotPath = value;
  } else if (name == "--save") {
    o.savePath = value;
  } else if (name == "--data") {
    o.dataDir = value;
  } else if (name == "--seed") {
    uint64_t n = 0;
    if (!ParseWhole(value, n)) return why = Quoted(value) + " is not a whole number from 0 to 18446744073709551615", false;
    o.seed = n;
  } else if (name == "--clock-offset") {
    double s = 0;
    if (!ParseNumber(value, s) || std::fabs(s) > WallClock::kMaxOffsetSeconds)
      return why = Quoted(value) + " is not a number of seconds (at most 4000000000 either way)", false;
    o.clockOffsetSeconds = s;
  } else if (name == "--away") {
    double s = 0;
    if (!ParseNumber(value, s) || s < 0 || s > WallClock::kMaxOffsetSeconds)
      return why = Quoted(value) + " is not a number of seconds from 0 to 4000000000", false;
    o.awaySeconds = s;
  } else if (name == "--region") {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (value.size() != 2 || !letter(value[0]) || !letter(value[1]))
      return why = Quoted(value) + " is not a two-letter country code", false;
    o.region.clear();
    // Both characters are known to be ASCII letters, and the lower-case ones lie above the
    // upper-case ones, so one comparison is enough: 'd' becomes 100 - 97 + 65 = 68, 'D'.
    for (char c : value) o.region += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  } else if (name == "--scene") {
    o.scene = value;
  } else if (name == "--window") {
    if (!ParseWindow(value, o.windowWidth, o.windowHeight))
      return why = Quoted(value) + " is not WIDTHxHEIGHT in pixels (for example 540x960)", false;
    // Noted apart from the size, because a given 540x960 looks the same as the default.
    o.windowSet = true;
  } else if (name == "--remote-config") {
    std::string source(value);
    if (!Backends::CheckRemoteSource(source, why)) return false;
    o.backends.remoteSource = source;
  } else if (name == "--remote-config-expiry") {
    double s = 0;
    if (!ParseNumber(value, s) || s < 0) return why = Quoted(value) + " is not a number of seconds (0 or more)", false;
    o.backends.remoteCacheExpiry = s;
  } else if (name == "--ads") {
    LocalVideoAds::Mode mode;
    if (!LocalVideoAds::ParseMode(value, mode))
      return why = Quoted(value) + " is not watch, close, none, fail or playfail", false;
    o.backends.adsMode = mode;
  } else if (name == "--ads-load-time") {
    double s = 0;
    if (!ParseNumber(value, s) || s < 0) return why = Quoted(value) + " is not a number of seconds (0 or more)", false;
    o.backends.adsLoadSeconds = s;
  } else if (name == "--ads-video-length") {
    double s = 0;
    if (!ParseNumber(value, s) || s <= 0) return why = Quoted(value) + " is not a positive number of seconds", false;
    o.backends.adsVideoSeconds = s;
  } else if (name == "--ads-fill") {
    double p = 0;
    if (!ParseNumber(value, p) || p < 0 || p > 100) return why = Quoted(value) + " is not a percentage from 0 to 100", false;
    o.backends.adsFillPercent = p;
  } else if (name == "--analytics-url") {
    if (value == "none") {
      o.backends.analyticsUrl = std::string();
    } else {
      if (!UrlOpener::IsWebAddress(value)) return why = Quoted(value) + " is not an http(s) address or none", false;
      o.backends.analyticsUrl = std::string(value);
    }
  } else if (name == "--offers") {
    if (value != "on" && value != "off") return why = Quoted(value) + " is not on or off", false;
    o.offers = value == "on";
  } else if (name == "--log-level") {
    // ParseLevel takes a C string, and a string_view need not end in a null character, hence the
    // copy.
    if (!Log::ParseLevel(std::string(value).c_str(), o.logLevel))
      return why = Quoted(value) + " is not error, warning or debug", false;
  }
  // A name without a branch also ends here as a success; Parse has already refused names that are
  // not in the table.
  return true;
}

}  // namespace

// Starts at 1 to skip the program name. A repeated option overwrites its earlier value, so the
// last one counts, and the first fault ends the parse.
bool CommandLine::Parse(int argc, const char* const* argv, Options& out, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg;
    std::string_view inlineValue;
    bool hasInline = false;
    if (arg == "-h") {
      name = "--help";
    } else if (arg.starts_with("--")) {
      // Only the first '=' separates, so "--save=a=b" sets the path "a=b". Arguments with a single
      // dash other than -h are left whole and fail the table lookup as unknown options.
      if (size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
        hasInline = true;
      }
    } else if (!arg.starts_with('-')) {
      error = "unexpected argument " + Quoted(arg) + " (see --help)";
      return false;
    }

    const OptionInfo* info = nullptr;
    for (const OptionInfo& opt : kOptions)
      if (name == opt.name) info = &opt;
    if (!info) {
      error = "unknown option " + Quoted(name) + " (see --help)";
      return false;
    }
    if (!info->value) {
      if (hasInline) {
        error = std::string(name) + " takes no value";
        return false;
      }
      if (name == "--help") {
        // Help wins at once: options read so far are dropped and later arguments are not checked.
        // A fault before it has already been reported.
        out = Options{};
        out.help = true;
        return true;
      }
      // Besides --help, the table's only flag is --headless, so no name test is made; another flag
      // would need its own branch here.
      o.headless = true;
      continue;
    }
    std::string_view value = inlineValue;
    // "--clock-offset -3600" takes the next argument, as it has a single dash, and ++i keeps the
    // loop from reading it again. "--script --frames 5" leaves the value empty and fails below, as
    // does "--save=". A value that does begin with two dashes can be given after '='.
    if (!hasInline) {
      // A following option is a forgotten value, not the value (a negative number is fine).
      if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) value = argv[++i];
    }
    if (value.empty()) {
      error = std::string(name) + " needs a value (" + info->value + ")";
      return false;
    }
    std::string why;
    if (!Apply(name, value, o, why)) {
      error = std::string(name) + ": " + why;
      return false;
    }
  }
  // Tested after the loop, so the order of the two options does not matter.
  if (o.frames && o.seconds) {
    error = "--frames and --seconds cannot be used together";
    return false;
  }
  out = std::move(o);
  return true;
}

// Seconds count as 60 frames each: 2.5 gives 150, and 0.001 rounds to 0 and is raised to 1. The
// result -1 means no limit. In a window running at another rate, the real duration therefore
// differs from S.
int64_t CommandLine::FrameLimit(const Options& o) {
  if (o.frames) return *o.frames;
  if (o.seconds) return std::max<int64_t>(1, std::llround(*o.seconds * 60.0));
  return -1;
}

std::string CommandLine::HelpText() {
  std::string text =
      "usage: pressmora [--headless] [--frames N | --seconds S] [--script FILE] [--screenshot FILE]\n"
      "                 [--save PATH] [--data DIR] [--seed N] [--clock-offset SECONDS] [--away SECONDS]\n"
      "                 [--region CC] [--scene NAME] [--window WxH] [--log-level error|warning|debug]\n"
      "                 [--remote-config URL|FILE|none] [--remote-config-expiry S]\n"
      "                 [--ads watch|close|none|fail|playfail] [--ads-load-time S] [--ads-video-length S]\n"
      "                 [--ads-fill PERCENT] [--analytics-url URL|none] [--offers on|off] [--help]\n"
      "\noptions (values also as --option=VALUE):\n";
  for (const OptionInfo& opt : kOptions) {
    std::string left = std::string("  ") + opt.name;
    if (opt.value) left += std::string(" ") + opt.value;
    // Help texts line up at column 28: "  --frames N" has 12 characters and gets 16 spaces. An
    // entry that fills the column gets one space, so it never runs into its help text.
    if (left.size() < 28) left.resize(28, ' ');
    else left += ' ';
    text += left + opt.help + "\n";
  }
  return text;
}

}  // namespace engine
