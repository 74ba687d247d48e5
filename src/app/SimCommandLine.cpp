/*
 * Turns the words after `sim` into SimOptions and back into words. Parse walks the arguments once,
 * splits off an =value, and passes most options to small local helpers that fetch, check and store
 * the value; the first bad one ends the walk with an error text. Values go into the caller's
 * options as they are read, so after a false return the earlier ones are already in place. ToArgs
 * goes the other way and relies on the limits Parse sets; main hands it to the sweep as a
 * function.
 */
#include "app/SimCommandLine.h"

#include <cstdio>

#include "engine/app/TextParse.h"

namespace pressmora {

using sim::BuyPolicy;
using sim::SimOptions;

namespace {

std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The comma operator stores the flag and then yields true. Text other than the two words, `On` or
// `1` included, gives false and leaves out as it was.
bool OnOff(const std::string& v, bool& out) {
  if (v == "on") return out = true, true;
  if (v == "off") return out = false, true;
  return false;
}

}  // namespace

std::string SimCommandLine::HelpText() {
  return R"(pressmora sim [options]: the balance simulator. The real game scene, headless and not drawn,
played by a bot from a fresh save; prints the timeline and writes timeline.txt, samples.csv,
milestones.txt and chart.png to its folder.

  --minutes N            minutes of play (default 60)
  --seed N               the run's seed (default 1); the same seed gives the same output
  --buy POLICY           what to buy next: best (best income gain per price among what it can
                         afford, the default), cheapest (the cheapest it can afford), save (saves
                         for the best gain per price)
  --taps R               taps a second on the shown floor's machine (default 3; 0: idle)
  --collect on|off       press the level-up button and collect the reward (default on)
  --operators on|off     hire each floor's operator once affordable (default on)
  --floors on|off        save for and unlock the next floor once its level is reached (default on)
  --videos on|off        watch the level-up video for three times the reward (default off)
  --ads-fill PERCENT     the chance that a video loads (default 100)
  --session M --away H   sessions: play M minutes, away H hours, again, until --minutes are played
  --sample S             a CSV row every S seconds of game time (default 10)
  --out DIR              the results' folder (default sim-<seed>; a sweep's: sim-runs)
  --data DIR             the game data folder (default: the game's)
  --runs N --jobs J      N runs of seeds seed .. seed + N - 1, J processes at a time, each with its
                         own folder DIR/seed-<n>; prints the milestones' 10th, 50th and 90th percentiles
  --summarize DIR        the percentiles of the runs already in DIR/seed-*
  --quiet                no timeline and no progress line
  --help                 this text
)";
}

bool SimCommandLine::Parse(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
  using engine::text::ParseNumber;
  using engine::text::ParseWhole;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    // --seed=7 becomes the name --seed and the value 7. The cut is at the first =, so a folder's
    // name may hold more of them. The value is copied before the resize, which drops it from name.
    if (const size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
      hasValue = true;
    }
    auto take = [&](std::string& v) {
      if (hasValue) return v = value, true;
      if (i + 1 >= args.size()) return false;
      // Stepping i here makes the loop pass over the value. The next argument is taken whatever it
      // begins with.
      v = args[++i];
      return true;
    };
    auto number = [&](double& out, double lo, double hi) {
      std::string v;
      double d = 0;
      if (!take(v)) return error = name + " needs a value", false;
      // Checked before out is written, so a refused value leaves the option as it was.
      if (!ParseNumber(v, d) || d < lo || d > hi) {
        char range[96];
        std::snprintf(range, sizeof range, " needs a number from %g to %g, not ", lo, hi);
        return error = name + range + engine::text::Quoted(v), false;
      }
      out = d;
      return true;
    };
    auto whole = [&](int& out, int lo, int hi) {
      double d = 0;
      if (!number(d, lo, hi)) return false;
      // number has already held d between lo and hi, so the cast cannot overflow. 2.5 casts to 2,
      // which differs, and is refused.
      if (d != static_cast<int>(d)) return error = name + " needs a whole number", false;
      out = static_cast<int>(d);
      return true;
    };
    auto onOff = [&](bool& out) {
      std::string v;
      if (!take(v) || !OnOff(v, out)) return error = name + " needs on or off", false;
      return true;
    };
    if (name == "--help") {
      // Returns at once: later arguments go unread, bad ones included, and the check of --session
      // against --away is skipped.
      o.help = true;
      return true;
    }
    if (name == "--quiet") {
      o.quiet = true;
    } else if (name == "--minutes") {
      // The lower limit is one second, written in minutes.
      if (!number(o.minutes, 1.0 / 60, 1e6)) return false;
    } else if (name == "--seed") {
      std::string v;
      if (!take(v) || !ParseWhole(v, o.seed)) return error = "--seed needs a whole number", false;
    } else if (name == "--buy") {
      std::string v;
      // A missing value leaves v empty, which matches no policy and so ends in the same error as a
      // wrong one.
      take(v);
      if (v == "best") o.bot.buy = BuyPolicy::Best;
      else if (v == "cheapest") o.bot.buy = BuyPolicy::Cheapest;
      else if (v == "save") o.bot.buy = BuyPolicy::Save;
      else return error = "--buy needs best, cheapest or save", false;
    } else if (name == "--taps") {
      if (!number(o.bot.tapsPerSecond, 0, 60)) return false;
    } else if (name == "--collect") {
      if (!onOff(o.bot.collectLevelUps)) return false;
    } else if (name == "--operators") {
      if (!onOff(o.bot.hireOperators)) return false;
    } else if (name == "--floors") {
      if (!onOff(o.bot.unlockFloors)) return false;
    } else if (name == "--videos") {
      if (!onOff(o.bot.watchVideos)) return false;
    } else if (name == "--ads-fill") {
      if (!number(o.adsFillPercent, 0, 100)) return false;
    } else if (name == "--session") {
      if (!number(o.sessionMinutes, 1.0 / 60, 1e6)) return false;
    } else if (name == "--away") {
      if (!number(o.awayHours, 0, 1e5)) return false;
    } else if (name == "--sample") {
      if (!number(o.sampleSeconds, 1.0 / 60, 3600)) return false;
    } else if (name == "--out") {
      if (!take(o.outDir) || o.outDir.empty()) return error = "--out needs a folder", false;
    } else if (name == "--data") {
      if (!take(o.dataDir) || o.dataDir.empty()) return error = "--data needs a folder", false;
    } else if (name == "--summarize") {
      if (!take(o.summarize) || o.summarize.empty()) return error = "--summarize needs a folder", false;
    } else if (name == "--runs") {
      if (!whole(o.runs, 1, 100000)) return false;
    } else if (name == "--jobs") {
      if (!whole(o.jobs, 1, 256)) return false;
    } else {
      return error = "unknown option " + engine::text::Quoted(name), false;
    }
  }
  // Both must be above zero or neither: --session 30 with --away 0 is refused, as only one of them
  // is.
  if ((o.sessionMinutes > 0) != (o.awayHours > 0))
    return error = "--session and --away go together", false;
  return true;
}

// The settings in the first list are written even at their defaults, so the result does not depend
// on the reader's defaults. help and summarize are not written: main deals with both before it
// hands this function to the sweep.
std::vector<std::string> SimCommandLine::ToArgs(const SimOptions& o) {
  std::vector<std::string> a{"--minutes", Num(o.minutes), "--seed", std::to_string(o.seed), "--buy",
                             sim::PolicyName(o.bot.buy), "--taps", Num(o.bot.tapsPerSecond),
                             "--collect", o.bot.collectLevelUps ? "on" : "off",
                             "--operators", o.bot.hireOperators ? "on" : "off",
                             "--floors", o.bot.unlockFloors ? "on" : "off",
                             "--videos", o.bot.watchVideos ? "on" : "off",
                             "--ads-fill", Num(o.adsFillPercent), "--sample", Num(o.sampleSeconds)};
  // Parse lets the two through only together, so testing one covers both.
  if (o.sessionMinutes > 0) a.insert(a.end(), {"--session", Num(o.sessionMinutes), "--away", Num(o.awayHours)});
  // An empty folder is left out, since Parse refuses an empty value.
  if (!o.outDir.empty()) a.insert(a.end(), {"--out", o.outDir});
  if (!o.dataDir.empty()) a.insert(a.end(), {"--data", o.dataDir});
  // jobs goes out only beside runs; with a single run it is dropped.
  if (o.runs != 1) a.insert(a.end(), {"--runs", std::to_string(o.runs), "--jobs", std::to_string(o.jobs)});
  if (o.quiet) a.push_back("--quiet");
  return a;
}

}  // namespace pressmora
