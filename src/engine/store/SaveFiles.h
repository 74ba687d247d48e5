// The files of a save on disk: where a save path leads, and moving a save and its SQLite
// companions (-wal, -shm, -journal) aside under a new name, never over anything.
#pragma once
#include <string>

namespace engine {

class SaveFiles {
 public:
  static constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

  // The file a save path names: made absolute against the current folder (so ":memory:" and
  // "file:x?mode=ro" are plain file names there, never SQLite's special names), with symbolic
  // links followed, and its folders made. False with a one-line reason when it names a folder,
  // something other than a regular file, or a link to nothing.
  static bool Resolve(const std::string& path, std::string& real, std::string& error);

  // Renames path and its companions to <path>.<tag>-<UTC time>, numbered (-2, -3 ...) when that
  // name is taken, so nothing is ever overwritten. moved is the new name of path.
  static bool MoveAside(const std::string& path, const char* tag, std::string& moved, std::string& error);

  // Copies a file byte for byte to `to`, which must not exist yet, and syncs it.
  static bool Copy(const std::string& from, const std::string& to, std::string& error);

  // Something (a file, a folder, a link even to nothing) is at path.
  static bool Exists(const std::string& path);

  // The current UTC time in a strftime format.
  static std::string UtcNow(const char* format);

  // Which of the -wal (bit 0) and -shm (bit 1) companions are there.
  static unsigned LogFiles(const std::string& path);
  // Removes the -wal and -shm that were not there before (LogFiles), while the -wal holds
  // nothing: SQLite makes both on merely reading a WAL-mode file, and a file set aside must stay
  // as it was found.
  static void RemoveMadeLogFiles(const std::string& path, unsigned before);

  // The companion's size in bytes (0 when missing).
  static long long CompanionSize(const std::string& path, const char* companion);
};

}  // namespace engine
