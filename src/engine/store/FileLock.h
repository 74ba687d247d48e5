// An exclusive advisory lock on a file (flock), held until released or destroyed. It keeps a
// second process of the game from writing the same save. The kernel drops it when the process
// dies, so a crash never leaves a stale lock behind.
#pragma once
#include <string>

namespace engine {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& o) noexcept : fd_(o.fd_), path_(std::move(o.path_)) { o.fd_ = -1; }
  FileLock& operator=(FileLock&& o) noexcept;

  // Locks the file at path, making it when missing. False with a reason when another holder
  // (another process, or another lock in this one) has it, or the file cannot be made; `busy`
  // tells the first case apart.
  bool Acquire(const std::string& path, std::string& error, bool* busy = nullptr);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }
  const std::string& GetPath() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace engine
