#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"

namespace fuzz {

namespace {
// The folder, removed with everything in it when the process ends.
struct Scratch {
  std::string dir;
  Scratch() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // libFuzzer ends a run with exit(), past this destructor: a caller that runs many can name
    // a folder of its own to clear.
    const char* chosen = std::getenv("PRESSMORA_FUZZ_SCRATCH");
    const fs::path base = chosen && *chosen ? fs::path(chosen)
                          : fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                             : fs::temp_directory_path();
    dir = (base / ("pressmora_fuzz_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
}  // namespace

const std::string& ScratchDir() {
  static const Scratch scratch;
  return scratch.dir;
}

std::string WriteScratch(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchDir() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace fuzz
