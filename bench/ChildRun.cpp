/*
 * Spawns the binary, waits for it to end and turns the kernel's usage record into seconds and MiB.
 * The call blocks until then. If the spawn or the wait fails, the result keeps its defaults, with
 * exit code -1.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>

extern char** environ;

ChildCost ChildRun::Game(const std::vector<std::string>& args) {
  std::vector<std::string> all{PRESSMORA_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of all, which must not change until the spawn is done.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  ChildCost cost;
  // The clock starts before the spawn, so wall time includes creating the process.
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // A child ended by a signal has no exit status and also reports -1.
      cost.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      // User and system time are added: 1.7 s and 0.6 s give 2.3.
      cost.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
      cost.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    }
  }
  posix_spawn_file_actions_destroy(&files);
  return cost;
}
