/*
 * Appends lines to a file and starts a new one when the size cap would be passed. Open takes the
 * size of what is already there, and Write keeps a running count from it, so the cap holds across
 * runs without asking the file system for each line. While no file is open, Write and Flush do
 * nothing.
 */
#include "engine/services/EventJournal.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

EventJournal::~EventJournal() { Close(); }

void EventJournal::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool EventJournal::Open(const std::string& path, std::string& error, int64_t maxBytes) {
  Close();
  path_ = path;
  maxBytes_ = maxBytes;
  failing_ = false;
  std::error_code ec;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) {
    error = "cannot write the event record " + path + ": " + std::strerror(errno);
    return false;
  }
  const auto size = std::filesystem::file_size(p, ec);
  size_ = ec ? 0 : static_cast<int64_t>(size);
  return true;
}

void EventJournal::Write(std::string_view line) {
  if (!file_) return;
  // The extra 1 is the newline: with a cap of 100 and 90 bytes written, a 9 byte line still fits
  // and a 10 byte line rotates. An empty file is not rotated, so a line longer than the cap is
  // written on its own.
  if (size_ > 0 && size_ + static_cast<int64_t>(line.size()) + 1 > maxBytes_) Rotate();
  if (!file_) return;
  const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fputc('\n', file_) != EOF;
  size_ += static_cast<int64_t>(line.size()) + 1;
  // Reports the first failure only, until Open clears the flag, so a full disk does not flood the
  // log.
  if (!ok && !failing_) {
    failing_ = true;
    Log::Error("EventJournal: cannot write %s: %s", path_.c_str(), std::strerror(errno));
  }
}

void EventJournal::Flush() {
  if (file_) std::fflush(file_);
}

void EventJournal::Rotate() {
  Close();
  std::error_code ec;
  std::filesystem::rename(path_, path_ + ".1", ec);
  if (ec) Log::Warning("EventJournal: cannot move %s aside: %s", path_.c_str(), ec.message().c_str());
  // If the old file could not be moved, appending keeps its lines, where "wb" would erase them.
  // The count restarts at 0 regardless, so the next attempt comes after another cap's worth
  // instead of at each line.
  file_ = std::fopen(path_.c_str(), ec ? "ab" : "wb");
  size_ = 0;
  if (!file_) Log::Error("EventJournal: cannot write %s: %s", path_.c_str(), std::strerror(errno));
}

}  // namespace engine
