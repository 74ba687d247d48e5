// An exclusive advisory lock (flock) on the save file itself, held on an open descriptor of it
// until released or destroyed. The lock belongs to the file, not to a name: a symbolic or a hard
// link to the save meets the same lock, so a second process of the game cannot write the same
// save by any path. SQLite locks with fcntl, which on Linux does not interact with flock. The
// kernel drops the lock when the process dies, so a crash never leaves a stale one behind.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace engine {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& o) noexcept : fd_(o.fd_), created_(o.created_), path_(std::move(o.path_)) { o.fd_ = -1; }
  FileLock& operator=(FileLock&& o) noexcept;

  // Opens the file at path for reading and writing, making it (empty) when missing, and locks
  // it. False with a one-line reason when it is not a regular file, cannot be opened for reading
  // and writing, or another holder (another process, or another lock in this one) has it;
  // `busy` tells that last case apart. A file made here and then refused is removed again.
  bool Acquire(const std::string& path, std::string& error, bool* busy = nullptr);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }
  const std::string& GetPath() const { return path_; }
  // Acquire made the file.
  bool Created() const { return created_; }
  // Size of the locked file in bytes, or -1.
  off_t Size() const;
  // Reads up to n bytes at offset from the locked file: the count read, or -1. Through the lock's
  // own descriptor, so no other descriptor of the file is opened and closed while SQLite holds
  // it (closing any descriptor of a file drops the process's fcntl locks on it).
  ssize_t ReadAt(off_t offset, void* buffer, size_t n) const;

 private:
  int fd_ = -1;
  bool created_ = false;
  std::string path_;
};

}  // namespace engine
