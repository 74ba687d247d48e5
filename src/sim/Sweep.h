// Many balance runs: seeds seed, seed + 1, ... each played by a process of its own (this
// program, `sim` with the run's seed and its own output folder), jobs of them at a time. Then
// the median and the 10th and 90th percentiles of each milestone over the runs that reached
// it. Each run needs nothing but its command line, so the same runs can go out as a job array
// on a batch cluster, one seed per task, and be summed up with --summarize afterwards.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sim/SimOptions.h"

namespace pressmora::sim {

class Sweep {
 public:
  // The command line of one run (after the program's name).
  using ArgsOf = std::function<std::vector<std::string>(const SimOptions& run)>;

  // Plays the runs and prints the table; the exit code (1 when a run failed).
  static int Run(const SimOptions& options, const ArgsOf& argsOf);
  // Prints the table of the runs in dir's seed-* folders; 1 when there are none.
  static int Summarize(const std::string& dir);
  // The table of the runs found in the folders given (each with its milestones.txt).
  static std::string Summary(const std::vector<std::string>& runFolders);
  // The value at fraction p (0..1) of sorted values, between the closest ranks.
  static double Percentile(const std::vector<double>& sorted, double p);
  // A run's folder within the sweep's.
  static std::string RunFolder(const SimOptions& options, int index);
};

}  // namespace pressmora::sim
