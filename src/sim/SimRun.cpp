/*
 * Plays one balance run of the real game without a window and leaves its results in the run's
 * folder. Play clears the old save and gives the application a SimRun as its driver. Time comes
 * from the frame number at 60 frames a second plus the hours away, so the computer's speed does
 * not matter. Before a frame the game's clock is set and the bot acts; after it the game's state
 * is compared with what was last seen, and differences become timeline events. Finish takes the
 * last sample and writes the text files and the chart.
 */
#include "sim/SimRun.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/services/Backends.h"
#include "engine/system/FileTime.h"
#include "engine/system/WallClock.h"
#include "model/economy/MarketManager.h"
#include "model/economy/MoneyManager.h"
#include "model/economy/UserDataManager.h"
#include "sim/Chart.h"
#include "views/economy/MachineUpgradeItem.h"

namespace pressmora::sim {

using namespace ZarvoGames;

namespace {

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// "EggKey" -> "Egg".
std::string ItemName(const std::string& saveKey) {
  std::string name = saveKey;
  if (name.size() > 3 && name.ends_with("Key")) name.resize(name.size() - 3);
  return name;
}

}  // namespace

int SimRun::Play(const SimOptions& o, const engine::AppSetup& gameSetup) {
  namespace fs = std::filesystem;
  const fs::path out = o.OutDir();
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "pressmora sim: cannot make the folder %s (%s)\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  // A fresh player every run: the save of an earlier run in this folder, with its companions.
  for (const fs::directory_entry& e : fs::directory_iterator(out, ec))
    if (e.is_regular_file() && e.path().filename().string().starts_with(kSaveName)) fs::remove(e.path(), ec);

  engine::Options options;
  options.headless = true;
  options.savePath = (out / kSaveName).string();
  options.dataDir = o.dataDir;
  options.seed = o.seed;
  options.backends.adsMode = engine::LocalVideoAds::Mode::Watch;
  options.backends.adsFillPercent = o.adsFillPercent;
  options.backends.remoteSource = "none";
  // A region outside every consent list ("ZZ" names no country): a bot ticks no consent boxes,
  // and the locale of the machine it runs on must not make the start-up wait for them.
  options.region = "ZZ";
  options.backends.analyticsUrl = std::string();
  // The setup below points at this local, so it must live until Run has returned.
  SimRun run(o);
  engine::AppSetup setup = gameSetup;
  setup.driver = &run;
  return engine::Application::Run(options, setup);
}

bool SimRun::Prepare(engine::World& world, const Hooks& hooks, std::string&) {
  world_ = &world;
  hooks_ = hooks;
  world.Service<engine::WallClock>().SetFakeFileTime(kFirstStartFileTime);
  // Counted in seconds of play. Both options are needed for sessions; -1 turns them off. 20
  // minutes give a first departure at 1200.
  nextLeave_ = options_.sessionMinutes > 0 && options_.awayHours > 0 ? options_.sessionMinutes * 60 : -1;
  wallStart_ = lastProgress_ = WallSeconds();
  return true;
}

bool SimRun::BeforeFrame(engine::World& world, int64_t frame) {
  played_ = static_cast<double>(frame) / 60.0;
  // False ends the run. With 60 minutes this comes at frame 216000, and the tolerance guards that
  // frame against rounding.
  if (played_ >= options_.minutes * 60 - 1e-9) return false;
  if (nextLeave_ > 0 && played_ >= nextLeave_ - 1e-9) {
    // Away as a player is away: the game goes to the background, the wall clock runs on for
    // the hours away, and the game comes back to the front.
    nextLeave_ += options_.sessionMinutes * 60;
    // The sample must come before the Away event: the curve then ends at the departure, and the
    // chart finds the gap between this sample and the next.
    TakeSample();
    char what[32];
    std::snprintf(what, sizeof what, "%g h", options_.awayHours);
    Add(EventKind::Away, -1, 0, what);
    // The clock moves only between pause and resume, so the game finds the hours gone when it
    // returns. File time counts units of 100 ns, 1e7 a second, so 8 hours add 2.88e11.
    hooks_.setPaused(true);
    away_ += options_.awayHours * 3600;
    world.Service<engine::WallClock>().SetFakeFileTime(kFirstStartFileTime +
                                                       static_cast<int64_t>(PlayerTime() * 1e7));
    hooks_.setPaused(false);
    Add(EventKind::Back, -1, 0, "");
  }
  world.Service<engine::WallClock>().SetFakeFileTime(kFirstStartFileTime + static_cast<int64_t>(PlayerTime() * 1e7));
  bot_.Step(world, frame, PlayerTime());
  return true;
}

void SimRun::AfterFrame(engine::World& world, int64_t frame) {
  // The frame just done counts as played, so frame 59 completes the first second.
  played_ = static_cast<double>(frame + 1) / 60.0;
  if (!following_) Follow(world);
  Observe();
  if (played_ >= nextSample_ - 1e-9) {
    TakeSample();
    // Moved on by the interval and not from the present time, so small delays do not add up.
    nextSample_ += options_.sampleSeconds;
  }
  // The clock is read once a second of game time: reading it every frame costs a few percent.
  if (!options_.quiet && frame % 60 == 0 && WallSeconds() - lastProgress_ >= 1) Progress(false);
}

void SimRun::Follow(engine::World& world) {
  auto* money = Economy::MoneyManager::Instance();
  auto* market = Economy::MarketManager::Instance();
  // Nothing is registered before this return, so AfterFrame can try again each frame and the
  // listeners are still added once.
  if (!money || !market || market->AllProducts().empty()) return;
  following_ = true;
  // Income is summed from the money signal, not from the balance, which purchases would lower.
  // TakeSample empties the sum.
  moneyListener_ = money->OnMoneyText.Add([this](double amount, engine::Vec3) { earned_ += amount; });
  rewardListener_ = world.Service<engine::Backends>().Videos().GetEvents().RewardReceived.Add(
      [this](const std::string& unit) { Add(EventKind::Video, -1, 0, unit); });
  auto& products = market->FinalProductList();
  // The entries keep pointers into the market's lists, so those lists must not move their elements
  // during the run. The levels stored here are the baseline, so what the player already has causes
  // no event.
  for (int f = 0; f < static_cast<int>(products.size()); ++f)
    for (IdleProductDetails& p : products[f].ProductsForFactory)
      products_.push_back({&p, f, p.GetCurrentLevel(), p.GetEvolutionTier(), ItemName(p.Setup->SaveKey)});
  auto& machines = market->FinalMachineUpgrades();
  for (int f = 0; f < static_cast<int>(machines.size()); ++f)
    for (IdleMachineDetails& m : machines[f].Details)
      machines_.push_back({&m, f, m.GetCurrentLevel(), Economy::MachineUpgradeItem::IsOperatorKey(m.Setup->SaveKey),
                           m.Setup->Header});
  if (UserDataManager* user = UserDataManager::Instance()) {
    level_ = user->GetCurrentLevel();
    floor_ = user->GetUnlockedFactories();
  }
}

void SimRun::Add(EventKind kind, int floor, int value, std::string what) {
  UserDataManager* user = UserDataManager::Instance();
  events_.push_back({PlayerTime(), kind, floor, value, std::move(what), user ? user->GetCurrency() : 0});
}

void SimRun::Observe() {
  UserDataManager* user = UserDataManager::Instance();
  if (!user || !following_) return;
  for (ProductSeen& p : products_) {
    const int level = p.item->GetCurrentLevel();
    if (level == p.level) continue;
    // A level below 0 means not bought yet, and level 0 is the first one owned, so the event
    // carries level + 1: going from -1 to 0 logs a purchase with value 1.
    if (p.level < 0 && level >= 0)
      Add(EventKind::Purchase, p.floor, level + 1, p.name);
    else
      Add(EventKind::Upgrade, p.floor, level + 1, p.name);
    p.level = level;
    const int tier = p.item->GetEvolutionTier();
    if (tier > p.tier) Add(EventKind::Evolution, p.floor, tier, p.name);
    p.tier = tier;
  }
  for (MachineSeen& m : machines_) {
    const int level = m.item->GetCurrentLevel();
    if (level == m.level) continue;
    // Machine levels are logged as they are, without the + 1 of the products. Only an operator's
    // step up from 0 counts as hiring; later ones are upgrades.
    if (m.operatorKey && m.level == 0 && level > 0)
      Add(EventKind::Operator, m.floor, level, m.name);
    else
      Add(EventKind::Upgrade, m.floor, level, m.name);
    m.level = level;
  }
  const int level = user->GetCurrentLevel();
  if (level != level_) {
    level_ = level;
    Add(EventKind::Level, -1, UserDataManager::ShownLevel(level), "");
  }
  const int floor = user->GetUnlockedFactories();
  if (floor > floor_) {
    // One event for each floor, even when several open between two looks: from 0 to 2 logs 1 and
    // 2, so Milestones finds both.
    for (int f = floor_ + 1; f <= floor; ++f) Add(EventKind::Floor, f, f, "");
    floor_ = floor;
  }
}

void SimRun::TakeSample() {
  UserDataManager* user = UserDataManager::Instance();
  Sample s;
  s.time = PlayerTime();
  s.money = user ? user->GetCurrency() : 0;
  const double span = played_ - sampledAt_;
  // Finish may ask for a sample at the very moment AfterFrame took one; a second would show an
  // income of 0.
  if (!samples_.empty() && span <= 1e-9 && s.time <= samples_.back().time) return;  // taken already
  // Divided by time played, so hours away do not thin it out: 500 earned over 10 s gives 50.
  s.income = span > 1e-9 ? earned_ / span : 0;
  sampledAt_ = played_;
  s.level = user ? UserDataManager::ShownLevel(user->GetCurrentLevel()) : 1;
  s.floor = user ? user->GetUnlockedFactories() : 0;
  earned_ = 0;
  samples_.push_back(s);
}

void SimRun::Progress(bool last) {
  lastProgress_ = WallSeconds();
  if (!isatty(STDERR_FILENO)) return;
  UserDataManager* user = UserDataManager::Instance();
  const std::string money = ZarvoExtensionMethods::AbbrivateNum(user ? user->GetCurrency() : 0);
  std::fprintf(stderr, "\rsim seed %llu: %s of %s played, LEVEL %d, floor %d, $%s (%.1f s)   %s",
               static_cast<unsigned long long>(options_.seed), FormatTime(played_).c_str(),
               FormatTime(options_.minutes * 60).c_str(), user ? UserDataManager::ShownLevel(user->GetCurrentLevel()) : 1,
               user ? user->GetUnlockedFactories() : 0, money.c_str(), lastProgress_ - wallStart_, last ? "\n" : "");
  std::fflush(stderr);
}

std::vector<std::pair<std::string, double>> SimRun::Milestones(const std::vector<TimelineEvent>& events) {
  std::vector<std::pair<std::string, double>> out;
  // Takes the first match in list order, which is time order as events are only appended. What
  // never happened gets no entry.
  auto first = [&](const std::string& name, auto match) {
    for (const TimelineEvent& e : events)
      if (match(e)) {
        out.emplace_back(name, e.time);
        return;
      }
  };
  for (int f = 1; f <= 3; ++f)
    first("floor" + std::to_string(f), [f](const TimelineEvent& e) { return e.kind == EventKind::Floor && e.floor == f; });
  for (int f = 0; f <= 3; ++f)
    first("operator" + std::to_string(f),
          [f](const TimelineEvent& e) { return e.kind == EventKind::Operator && e.floor == f; });
  first("evolution", [](const TimelineEvent& e) { return e.kind == EventKind::Evolution; });
  first("video", [](const TimelineEvent& e) { return e.kind == EventKind::Video; });
  int top = 0;
  for (const TimelineEvent& e : events)
    if (e.kind == EventKind::Level) top = std::max(top, e.value);
  // The >= in the match covers jumps: a level event of 2 followed by one of 4 gives level3 and
  // level4 the same time.
  for (int level = 2; level <= top; ++level)
    first("level" + std::to_string(level),
          [level](const TimelineEvent& e) { return e.kind == EventKind::Level && e.value >= level; });
  return out;
}

bool SimRun::WriteResults(engine::World& world, std::string& error) const {
  namespace fs = std::filesystem;
  const fs::path out = options_.OutDir();
  {
    std::ofstream f(out / "timeline.txt", std::ios::binary);
    for (const TimelineEvent& e : events_) f << FormatEvent(e) << '\n';
    // One check after the loop is enough, since a stream that failed to open or write stays
    // failed.
    if (!f) return error = "cannot write " + (out / "timeline.txt").string(), false;
  }
  {
    std::ofstream f(out / "samples.csv", std::ios::binary);
    f << "time_s,money,income_per_s,level,floor\n";
    char line[160];
    for (const Sample& s : samples_) {
      std::snprintf(line, sizeof line, "%.2f,%.6g,%.6g,%d,%d\n", s.time, s.money, s.income, s.level, s.floor);
      f << line;
    }
    if (!f) return error = "cannot write " + (out / "samples.csv").string(), false;
  }
  {
    std::ofstream f(out / "milestones.txt", std::ios::binary);
    char line[96];
    for (const auto& [name, time] : Milestones(events_)) {
      std::snprintf(line, sizeof line, "%s %.2f\n", name.c_str(), time);
      f << line;
    }
    if (!f) return error = "cannot write " + (out / "milestones.txt").string(), false;
  }
  Chart chart;
  char title[200];
  std::snprintf(title, sizeof title, "Pressmora balance run: seed %llu, %s, %g taps/s%s%s",
                static_cast<unsigned long long>(options_.seed), PolicyName(options_.bot.buy), options_.bot.tapsPerSecond,
                options_.bot.watchVideos ? ", videos" : "", options_.awayHours > 0 ? ", sessions" : "");
  return chart.Write(world, (out / "chart.png").string(), title, samples_, events_, error);
}

int SimRun::Finish(engine::World& world, int code) {
  if (!options_.quiet) Progress(true);
  // Guarantees that samples_ holds at least one entry, which back() below relies on: TakeSample
  // skips only when it has an earlier one.
  TakeSample();
  // The callbacks capture this, so they must go before the run object does; if Follow never
  // succeeded there are none to remove.
  if (following_) {
    if (auto* money = Economy::MoneyManager::Instance()) money->OnMoneyText.Remove(moneyListener_);
    world.Service<engine::Backends>().Videos().GetEvents().RewardReceived.Remove(rewardListener_);
  }
  std::string error;
  if (!WriteResults(world, error)) {
    std::fprintf(stderr, "pressmora sim: %s\n", error.c_str());
    // A failure code of the game itself wins over the failed write.
    return code == 0 ? 1 : code;
  }
  if (!options_.quiet) {
    for (const TimelineEvent& e : events_) std::printf("%s\n", FormatEvent(e).c_str());
    const Sample& last = samples_.back();
    std::printf("after %s: LEVEL %d, floor %d, $%s, $%s a second; results in %s\n", FormatTime(PlayerTime()).c_str(),
                last.level, last.floor, ZarvoExtensionMethods::AbbrivateNum(last.money).c_str(),
                ZarvoExtensionMethods::AbbrivateNum(last.income).c_str(), options_.OutDir().c_str());
  }
  return code;
}

}  // namespace pressmora::sim
