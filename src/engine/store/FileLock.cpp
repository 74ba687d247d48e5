/*
 * Locks a save by opening it and calling flock without waiting, then keeps the descriptor, which
 * the size and the reads also go through. A descriptor of -1 means nothing is held; Acquire and
 * move assignment both begin by releasing, so one object holds at most one lock. Acquire sets the
 * members only after its checks pass, so a refusal leaves the object empty.
 */
#include "engine/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileLock& FileLock::operator=(FileLock&& o) noexcept {
  if (this != &o) {
    Release();
    fd_ = o.fd_;
    created_ = o.created_;
    path_ = std::move(o.path_);
    // Otherwise the source's destructor would unlock and close the descriptor now held here.
    o.fd_ = -1;
  }
  return *this;
}

bool FileLock::Acquire(const std::string& path, std::string& error, bool* busy) {
  Release();
  if (busy) *busy = false;
  // CLOEXEC: a program the game starts must not inherit the lock. NONBLOCK: opening a pipe must
  // not wait; it is refused below.
  const int flags = O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  bool created = false;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0 && errno == ENOENT) {
    // O_EXCL fails if the file has appeared since the first try, so created marks only a file made
    // by this call, the only kind refuse may unlink.
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), flags);  // made by another meanwhile
  }
  if (fd < 0) {
    const int err = errno;
    error = err == EISDIR ? "is a folder, not a file" : std::string("cannot be opened for reading and writing: ") + std::strerror(err);
    return false;
  }
  auto refuse = [&](std::string why) {
    ::close(fd);
    if (created) ::unlink(path.c_str());
    error = std::move(why);
    return false;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse("is not a regular file");
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      if (busy) *busy = true;
      return refuse("is in use by another instance");
    }
    return refuse(std::string("cannot be locked: ") + std::strerror(err));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  created_ = created;
  path_ = path;
  return true;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  created_ = false;
  path_.clear();
}

off_t FileLock::Size() const {
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? st.st_size : -1;
}

ssize_t FileLock::ReadAt(off_t offset, void* buffer, size_t n) const {
  if (fd_ < 0) return -1;
  size_t got = 0;
  // pread may return less than asked: with n = 100 and 60 bytes read, the next call asks for 40 at
  // offset + 60; if the file ends there, the result is 60.
  while (got < n) {
    const ssize_t r = ::pread(fd_, static_cast<char*>(buffer) + got, n - got, offset + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace engine
