// The calling thread's CPU time in seconds: the benchmarks that time two things in turns use it,
// so that other programs on a shared machine do not bend the ratio.
#pragma once
#include <ctime>

class CpuClock {
 public:
  static double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};
