// One balance run: the real game scene through the application's headless loop, played by
// the bot for a number of minutes, in sessions with time away between them when asked. It
// keeps the timeline and a sample of money, income, level and floor every few seconds, and at
// the end writes them (timeline.txt, samples.csv, milestones.txt, chart.png) to the output
// folder and prints the timeline. Everything it writes follows from the options alone: the
// wall clock is a fixed one moved with the frames, so a seed gives the same bytes every time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/FrameDriver.h"
#include "engine/core/Event.h"
#include "sim/Bot.h"
#include "sim/SimOptions.h"
#include "sim/Timeline.h"

class IdleProductDetails;
class IdleMachineDetails;

namespace engine {
struct AppSetup;
}

namespace pressmora::sim {

struct Sample {
  double time = 0;    // seconds since the first start
  double money = 0;
  double income = 0;  // crush earnings per second over the last sample
  int level = 0;      // as the level bar shows it
  int floor = 0;      // the highest open floor
};

class SimRun : public engine::FrameDriver {
 public:
  static constexpr int64_t kFirstStartFileTime = 134116992000000000;  // 2026-01-01 00:00 UTC
  static constexpr const char* kSaveName = "save.db";

  explicit SimRun(const SimOptions& options) : options_(options), bot_(options.bot, options.seed) {}

  // Plays a run with the game's set-up; the process exit code.
  static int Play(const SimOptions& options, const engine::AppSetup& setup);

  bool Prepare(engine::World& world, const Hooks& hooks, std::string& error) override;
  bool BeforeFrame(engine::World& world, int64_t frame) override;
  void AfterFrame(engine::World& world, int64_t frame) override;
  int Finish(engine::World& world, int code) override;

  const std::vector<TimelineEvent>& Events() const { return events_; }
  const std::vector<Sample>& Samples() const { return samples_; }
  // Seconds since the first start (play plus time away).
  double PlayerTime() const { return played_ + away_; }

  // The milestones of a timeline by name (floor1, operator0, evolution, level10 ...) with the
  // time each was first reached, in a fixed order.
  static std::vector<std::pair<std::string, double>> Milestones(const std::vector<TimelineEvent>& events);

 private:
  struct ProductSeen {
    IdleProductDetails* item;
    int floor;
    int level;
    int tier;
    std::string name;
  };
  struct MachineSeen {
    IdleMachineDetails* item;
    int floor;
    int level;
    bool operatorKey;
    std::string name;
  };

  void Follow(engine::World& world);
  void Observe();
  void Add(EventKind kind, int floor, int value, std::string what);
  void TakeSample();
  void Progress(bool last);
  bool WriteResults(engine::World& world, std::string& error) const;

  SimOptions options_;
  Bot bot_;
  Hooks hooks_;
  engine::World* world_ = nullptr;
  double played_ = 0;
  double away_ = 0;
  double nextLeave_ = 0;
  double nextSample_ = 0;
  double earned_ = 0;  // crush earnings since the last sample
  double sampledAt_ = 0;  // play time of the last sample
  int level_ = -1;
  int floor_ = -1;
  bool following_ = false;
  engine::ListenerId moneyListener_ = 0;
  engine::ListenerId rewardListener_ = 0;
  std::vector<ProductSeen> products_;
  std::vector<MachineSeen> machines_;
  std::vector<TimelineEvent> events_;
  std::vector<Sample> samples_;
  double wallStart_ = 0;
  double lastProgress_ = 0;
};

}  // namespace pressmora::sim
