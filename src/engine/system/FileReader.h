// Reads a whole file that the game is handed (a data file, a script) with a bound on its size:
// a folder, a device, a pipe or a file over the bound is refused with a one-line message that
// names the file, so /dev/zero or a folder given by mistake cannot hang the start-up, exhaust
// memory or throw.
#pragma once
#include <cstddef>
#include <string>

namespace engine {

class FileReader {
 public:
  // Far above any file the game ships or a scripted session needs.
  static constexpr size_t kDefaultLimit = 16u << 20;

  // The whole file into out; false with "<path>: <what is wrong>" in error and out left as it
  // was. Only a regular file (or a link to one) is read.
  static bool Read(const std::string& path, std::string& out, std::string& error, size_t limit = kDefaultLimit);
};

}  // namespace engine
