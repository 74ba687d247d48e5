// Shared by the store's tests: a save in a temporary folder, processes killed as from outside,
// raw SQL on a save file.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace store_test {

using namespace engine;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Caps the size of every file this process writes, as a nearly full disk would, for the life of
// the object. SIGXFSZ is ignored meanwhile, so a write past the cap fails instead of killing.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    Set(bytes);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  void Set(rlim_t bytes) {
    rlimit cap = old_;
    cap.rlim_cur = std::min(bytes, old_.rlim_max);
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  void Lift() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

// Ends the calling process as a kill from outside would: no destructors, no saving on exit.
[[noreturn]] inline void DieNow() {
  raise(SIGKILL);
  _exit(2);
}

// Runs fn in a child process, which must end in DieNow(); returning from fn counts as failure.
inline void RunAndKill(const std::function<void()>& fn) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    fn();
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child failed, status " << status;
}

inline void Exec(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

// Runs SQL on a database file, as the sqlite3 tool would.
inline void MakeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  Exec(db, sql);
  sqlite3_close(db);
}

// The rows of one query on a database file, each as its columns joined by '|'.
inline std::string Query(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  std::string rows;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
          const unsigned char* t = sqlite3_column_text(st, c);
          rows += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        rows += "\n";
      }
    } else {
      rows = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    path = dir + "/nested/save.db";  // Open makes the folders
  }
  void TearDown() override { fs::remove_all(dir); }

  // Opens the save in a fresh world, hands the store to fn, then ends the world.
  void WithStore(const std::function<void(World&, KeyValueStore&)>& fn) {
    World w;
    KeyValueStore& s = w.Service<KeyValueStore>();
    std::string error;
    ASSERT_TRUE(s.Open(path, error)) << error;
    fn(w, s);
  }
  std::string DumpOfSave() {
    std::string dump;
    WithStore([&](World&, KeyValueStore& s) { dump = s.Dump(); });
    return dump;
  }

  std::string dir, path;
};

// "<dir>/save.db.<tag>-YYYYMMDDTHHMMSSZ", optionally followed by "-N".
inline bool IsMovedAsideName(const std::string& path, const std::string& tag) {
  const std::string mark = "/save.db." + tag + "-";
  size_t at = path.find(mark);
  if (at == std::string::npos) return false;
  std::string rest = path.substr(at + mark.size());
  const std::string shape = "ddddddddTddddddZ";
  if (rest.size() < shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(rest[i])) != 0 : rest[i] == shape[i];
    if (!ok) return false;
  }
  rest = rest.substr(shape.size());
  if (rest.empty()) return true;
  if (rest[0] != '-' || rest.size() < 2) return false;
  for (size_t i = 1; i < rest.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
  return true;
}

}  // namespace store_test
