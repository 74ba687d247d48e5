// What one balance run plays: how long, with which seed, how the bot chooses, and where the
// results go. A sweep (runs > 1) plays runs seeds from seed on, each as a process of its own.
#pragma once
#include <cstdint>
#include <string>

namespace pressmora::sim {

enum class BuyPolicy {
  Best,      // the affordable purchase with the best income gain per price
  Cheapest,  // the cheapest affordable purchase
  Save,      // waits for the purchase with the best gain per price, affordable or not
};

struct BotPolicy {
  BuyPolicy buy = BuyPolicy::Best;
  double tapsPerSecond = 3;  // 0: an idle player
  bool collectLevelUps = true;
  bool hireOperators = true;
  bool unlockFloors = true;
  bool watchVideos = false;
};

struct SimOptions {
  double minutes = 60;           // minutes of play in total
  uint64_t seed = 1;
  BotPolicy bot;
  double adsFillPercent = 100;   // the local video provider's fill rate
  double sessionMinutes = 0;     // play this long, then away; 0: one session
  double awayHours = 0;          // away between sessions
  double sampleSeconds = 10;     // one CSV row per this much game time
  std::string outDir;            // empty: sim-<seed>
  std::string dataDir;           // empty: the game's own
  int runs = 1;
  int jobs = 1;
  std::string summarize;         // a sweep's folder to sum up instead of running
  bool quiet = false;            // no timeline on stdout, no progress line
  bool help = false;

  std::string OutDir() const { return outDir.empty() ? "sim-" + std::to_string(seed) : outDir; }
};

const char* PolicyName(BuyPolicy policy);

}  // namespace pressmora::sim
