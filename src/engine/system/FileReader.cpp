/*
 * Loads a regular file into memory under a size limit. The path is opened first and the checks run
 * on the descriptor, so they describe the same file that is then read. Failures after that go
 * through one helper that builds the message, and the descriptor closes itself on return.
 */
#include "engine/system/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Printable.h"

namespace engine {

namespace {

// Uses a larger unit just for exact multiples: 2048 gives "2 KiB", 1536 stays "1536 bytes".
std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool FileReader::Read(const std::string& path, std::string& out, std::string& error, size_t limit) {
  const std::string name = text::Printable(path);
  auto fail = [&](const std::string& why) {
    error = name + ": " + why;
    return false;
  };
  if (path.empty()) return fail("no file named");
  // O_NONBLOCK: opening a pipe with no writer must not wait; it is refused below anyway.
  Descriptor f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (f.fd < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail("is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return fail("is not a regular file (a device, a pipe or a socket)");
  if (static_cast<unsigned long long>(st.st_size) > limit) return fail("is larger than " + SizeText(limit));

  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // Read to the end rather than trusting the size: the file may grow or shrink meanwhile.
  for (;;) {
    // A full buffer does not prove the end of the file, so it grows until read returns 0. A file
    // reporting size 0, as many under /proc do, starts here.
    if (got == text.size()) {
      if (text.size() > limit) return fail("is larger than " + SizeText(limit));
      // Room for one byte past the limit lets a file of exactly limit bytes reach its end, while a
      // longer one gives itself away.
      text.resize(std::min(limit + 1, text.size() + 4096));
    }
    const ssize_t n = ::read(f.fd, text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > limit) return fail("is larger than " + SizeText(limit));
  text.resize(got);
  // Swapped in last, so a failed read leaves out untouched.
  out.swap(text);
  return true;
}

}  // namespace engine
