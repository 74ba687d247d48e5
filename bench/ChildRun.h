// Runs the game binary as a child process and reports what it cost: wall time, CPU time and
// peak resident memory (the kernel's count for the child alone).
#pragma once
#include <string>
#include <vector>

struct ChildCost {
  int exitCode = -1;
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double peakMiB = 0;
};

class ChildRun {
 public:
  // The game's arguments after the binary's path; its output goes to /dev/null.
  static ChildCost Game(const std::vector<std::string>& args);
};
