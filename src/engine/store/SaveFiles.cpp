/*
 * Works on a save's path and on the companion files beside it directly through the file system,
 * without calling SQLite. Nothing is remembered between calls: results travel through
 * out-parameters, and failures come back as false plus a one-line reason. Two calls form a pair:
 * the bits LogFiles returns before SQLite touches a file must be handed to RemoveMadeLogFiles
 * afterwards, since only they tell old companions from new ones.
 */
#include "engine/store/SaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Printable.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Closes the descriptor on every way out of Copy; a negative fd from a failed open is skipped.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool SaveFiles::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string SaveFiles::UtcNow(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  char buf[64];
  return std::strftime(buf, sizeof buf, format, &t) ? buf : "";
}

bool SaveFiles::Resolve(const std::string& path, std::string& real, std::string& error) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return error = "cannot find the current folder: " + ec.message(), false;
  const fs::path parent = absolute.parent_path();
  // The return value is no use here, being false also when the folder already exists; only ec
  // tells a failure.
  fs::create_directories(parent, ec);
  if (ec) return error = "cannot make the folder " + text::Printable(parent.string()) + " for the save: " + ec.message(), false;

  // Looks at the link itself, so a link to nothing counts as present and is refused below instead
  // of being taken for a new save.
  const fs::file_status link = fs::symlink_status(absolute, ec);
  if (!fs::exists(link)) {
    // canonical fails on a missing file, so only the parent is resolved and the file name is
    // appended.
    real = (fs::canonical(parent, ec) / absolute.filename()).string();
    if (ec) return error = "cannot find the folder " + text::Printable(parent.string()) + ": " + ec.message(), false;
    return true;
  }
  const fs::file_status target = fs::status(absolute, ec);
  const std::string name = "the save " + text::Printable(path);
  if (!fs::exists(target)) return error = name + " is a link to nothing", false;
  if (fs::is_directory(target)) return error = name + " is a folder, not a file", false;
  if (!fs::is_regular_file(target)) return error = name + " is not a regular file", false;
  real = fs::canonical(absolute, ec).string();
  if (ec) return error = "cannot follow " + text::Printable(path) + ": " + ec.message(), false;
  return true;
}

bool SaveFiles::MoveAside(const std::string& path, const char* tag, std::string& moved, std::string& error) {
  const std::string base = path + "." + tag + "-" + UtcNow("%Y%m%dT%H%M%SZ");
  std::string target = base;
  // rename silently replaces an existing file, so a name is free only if its companion names are
  // too. If base is free but base-wal exists, base-2 is tried next.
  for (int n = 2;; ++n) {
    bool taken = Exists(target);
    for (const char* c : kCompanions) taken = taken || Exists(target + c);
    if (!taken) break;
    target = base + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = "cannot move " + text::Printable(path) + " to " + text::Printable(target) + ": " + ec.message();
    return false;
  }
  for (const char* c : kCompanions) {
    if (!Exists(path + c)) continue;
    fs::rename(path + c, target + c, ec);
    if (ec) {
      error = "cannot move " + text::Printable(path + c) + " aside: " + ec.message();
      return false;
    }
  }
  moved = target;
  return true;
}

bool SaveFiles::Copy(const std::string& from, const std::string& to, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = what + ": " + std::strerror(errno);
    return false;
  };
  Descriptor in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return fail("cannot read " + text::Printable(from));
  // O_EXCL makes an existing target fail here, through fail and not failOut, so a file this call
  // did not create is never unlinked.
  Descriptor out{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
  if (out.fd < 0) return fail("cannot make " + text::Printable(to));
  // A copy cut short is no copy.
  auto failOut = [&](const std::string& what) {
    // Runs before unlink, which could change the errno that the message reports.
    fail(what);
    ::unlink(to.c_str());
    return false;
  };
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failOut("cannot read " + text::Printable(from));
    if (n == 0) break;
    // write may take fewer bytes than asked: if 4096 of 65536 go out, the next turn starts at
    // buffer + 4096 with 61440 left.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out.fd, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return failOut("cannot write " + text::Printable(to));
      done += w;
    }
  }
  if (::fsync(out.fd) != 0) return failOut("cannot write " + text::Printable(to));
  return true;
}

unsigned SaveFiles::LogFiles(const std::string& path) {
  // Both present gives 3, only -shm gives 2.
  return (Exists(path + "-wal") ? 1u : 0u) | (Exists(path + "-shm") ? 2u : 0u);
}

void SaveFiles::RemoveMadeLogFiles(const std::string& path, unsigned before) {
  if ((before & 1) || CompanionSize(path, "-wal") > 0) return;
  std::error_code ec;
  fs::remove(path + "-wal", ec);
  if (!(before & 2)) fs::remove(path + "-shm", ec);
}

long long SaveFiles::CompanionSize(const std::string& path, const char* companion) {
  std::error_code ec;
  const auto size = fs::file_size(path + companion, ec);
  // On an error file_size returns the largest unsigned value, so ec has to be checked before the
  // size is used.
  return ec ? 0 : static_cast<long long>(size);
}

}  // namespace engine
