/*
 * Starts one child process per seed, waits for them to end and reduces the milestones.txt files
 * they leave to a percentile table. Run keeps the allowed number of children going and refills a
 * slot when one ends, while Summarize starts from folders already on disk. Both finish in Summary,
 * which reads nothing but those files, so the order in which the runs end has no effect on the
 * table.
 */
#include "sim/Sweep.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "sim/Timeline.h"

extern char** environ;

namespace pressmora::sim {

namespace {

// The fixed order of the table: floors, operators, the first evolution and video, then levels.
int Rank(const std::string& name) {
  // The index in this list is the sort key, so moving a name here moves its row in the table.
  static const char* const fixed[] = {"floor1",    "floor2",    "floor3",    "operator0", "operator1",
                                      "operator2", "operator3", "evolution", "video"};
  for (int i = 0; i < static_cast<int>(std::size(fixed)); ++i)
    if (name == fixed[i]) return i;
  // Levels are ranked by number after the fixed names: level5 gives 105 and level10 gives 110,
  // where plain text order would put level10 first.
  if (name.starts_with("level")) return 100 + std::atoi(name.c_str() + 5);
  // Names not known here share one rank, and the stable sort in Summary leaves them in the
  // alphabetical order of the map.
  return 10000;
}

pid_t Spawn(const std::vector<std::string>& args) {
  // The pointers borrow the text of args, which outlives the call, and the list must end in a null
  // pointer.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // On Linux this path leads to the running executable itself, so the child is the same program
  // whatever the working directory; the first argument is just a label.
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

}  // namespace

std::string Sweep::RunFolder(const SimOptions& o, int index) {
  // Run uses the same default for percentiles.txt, so the two must agree. With no output folder,
  // seed 7 and index 2 give sim-runs/seed-9.
  const std::string base = o.outDir.empty() ? "sim-runs" : o.outDir;
  return base + "/seed-" + std::to_string(o.seed + static_cast<uint64_t>(index));
}

double Sweep::Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  // The position runs from 0 to size - 1 and may fall between two values: with four values and p =
  // 0.5 it is 1.5, half way from the second to the third.
  const double pos = std::clamp(p, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
  const size_t i = static_cast<size_t>(std::floor(pos));
  // The last value has no neighbour above it; this covers p = 1 and a list of one.
  if (i + 1 >= sorted.size()) return sorted.back();
  return sorted[i] + (pos - static_cast<double>(i)) * (sorted[i + 1] - sorted[i]);
}

std::string Sweep::Summary(const std::vector<std::string>& runFolders) {
  std::map<std::string, std::vector<double>> times;
  for (const std::string& folder : runFolders) {
    // A file that cannot be opened fails the first read, so its folder adds no times but still
    // counts in the total of runs.
    std::ifstream f(folder + "/milestones.txt");
    std::string name;
    double t = 0;
    while (f >> name >> t) times[name].push_back(t);
  }
  std::vector<std::string> names;
  for (auto& [name, values] : times) {
    // Percentile relies on ascending values.
    std::sort(values.begin(), values.end());
    // Every level is in each run's milestones; the table keeps every fifth.
    if (name.starts_with("level") && std::atoi(name.c_str() + 5) % 5 != 0) continue;
    names.push_back(name);
  }
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Rank(a) < Rank(b); });
  std::ostringstream out;
  char line[160];
  std::snprintf(line, sizeof line, "%-12s %9s %9s %9s %9s\n", "milestone", "reached", "p10", "median", "p90");
  out << line;
  for (const std::string& name : names) {
    const std::vector<double>& v = times[name];
    char reached[24];
    std::snprintf(reached, sizeof reached, "%zu/%zu", v.size(), runFolders.size());
    std::snprintf(line, sizeof line, "%-12s %9s %9s %9s %9s\n", name.c_str(), reached,
                  FormatTime(Percentile(v, 0.1)).c_str(), FormatTime(Percentile(v, 0.5)).c_str(),
                  FormatTime(Percentile(v, 0.9)).c_str());
    out << line;
  }
  return out.str();
}

int Sweep::Summarize(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  // With the error code, a folder that cannot be opened gives an empty listing instead of an
  // exception and ends in the message below.
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.is_directory() && e.path().filename().string().starts_with("seed-") &&
        fs::exists(e.path() / "milestones.txt"))
      folders.push_back(e.path().string());
  if (folders.empty()) {
    std::fprintf(stderr, "pressmora sim: no runs in %s\n", dir.c_str());
    return 1;
  }
  std::sort(folders.begin(), folders.end());
  std::fputs(Summary(folders).c_str(), stdout);
  return 0;
}

int Sweep::Run(const SimOptions& options, const ArgsOf& argsOf) {
  const int runs = std::max(options.runs, 1);
  const int jobs = std::clamp(options.jobs, 1, runs);
  std::vector<std::string> folders;
  std::map<pid_t, int> running;
  int next = 0, done = 0, failed = 0;
  const bool tty = !options.quiet && isatty(STDERR_FILENO);
  // done counts runs that ended in whatever way, including those that could not be started.
  while (done < runs) {
    while (next < runs && static_cast<int>(running.size()) < jobs) {
      // The copy describes a single run: with seed 100, the run at next = 3 gets seed 103 and the
      // folder seed-103.
      SimOptions run = options;
      run.seed = options.seed + static_cast<uint64_t>(next);
      run.outDir = RunFolder(options, next);
      run.runs = 1;
      run.jobs = 1;
      run.quiet = true;
      folders.push_back(run.outDir);
      std::vector<std::string> args{"pressmora", "sim"};
      for (std::string& a : argsOf(run)) args.push_back(std::move(a));
      const pid_t pid = Spawn(args);
      if (pid < 0) {
        std::fprintf(stderr, "pressmora sim: cannot start the run of seed %llu\n",
                     static_cast<unsigned long long>(run.seed));
        ++failed;
        ++done;
      } else {
        // Keeps the run's index by process id, so that a failure can be traced back to its seed.
        running[pid] = next;
      }
      ++next;
    }
    // When no start in this round succeeded there is no child to wait for.
    if (running.empty()) continue;
    int status = 0;
    // Waits for whichever child ends first, not for the oldest.
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) break;
    auto it = running.find(pid);
    if (it == running.end()) continue;
    // A child ended by a signal has no exit code, so that is checked before the code is read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%spressmora sim: the run of seed %llu failed\n", tty ? "\n" : "",
                   static_cast<unsigned long long>(options.seed + static_cast<uint64_t>(it->second)));
      ++failed;
    }
    running.erase(it);
    ++done;
    if (tty) std::fprintf(stderr, "\rruns: %d of %d done", done, runs);
  }
  if (tty) std::fprintf(stderr, "\n");
  const std::string table = Summary(folders);
  std::fputs(table.c_str(), stdout);
  const std::string base = options.outDir.empty() ? "sim-runs" : options.outDir;
  std::ofstream(base + "/percentiles.txt", std::ios::binary) << table;
  return failed == 0 ? 0 : 1;
}

}  // namespace pressmora::sim
