// The persistent key-value store: integers, floats and texts by key, one per world
// (world.Service<KeyValueStore>()). Reads and writes go to an in-memory map, so a read sees a
// write at once; the changes are committed to SQLite in one transaction at the end of every
// frame that made any (Phase::Commit), or at once by Save(). It starts as an empty in-memory
// store; Open(path) puts it on a file.
//
// The file holds one table:
//   kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value)
// with ints as INTEGER, floats as REAL and strings as TEXT, so the sqlite3 tool can read it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/FileLock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class World;

class KeyValueStore {
 public:
  enum class Kind : uint8_t { Int, Float, String };

  // Runs after every other commit-phase hook.
  static constexpr int kCommitHookOrder = 1000;

  explicit KeyValueStore(World& world);
  ~KeyValueStore();  // saves what is pending
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // $XDG_DATA_HOME/pressmora/save.db, else ~/.local/share/pressmora/save.db.
  static std::string DefaultPath();

  // Saves and closes the current store, then loads the file at path, making it and its folders
  // when missing. A file that is not a sound store (unopenable, not a database, failing its
  // integrity check, another table layout) is moved to <path>.corrupt-<UTC time>, logged, and a
  // fresh store starts. False, with the reason in error and an empty in-memory store, when
  // another instance uses the save or no store can be made there.
  bool Open(const std::string& path, std::string& error);
  // Saves and closes any file; starts an empty in-memory store.
  void OpenInMemory();
  bool IsFileBacked() const { return !path_.empty(); }
  const std::string& GetPath() const { return path_; }
  // Where the last Open moved an unreadable file, or empty.
  const std::string& GetMovedAsidePath() const { return movedAside_; }

  // A read of an absent key or of another kind returns the default. GetInt also returns it for
  // a stored value outside the int range.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  int64_t GetInt64(std::string_view key, int64_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // A write replaces the value and kind; writing the value a key already holds changes nothing.
  // A NaN float is saved as NULL by SQLite and reads back as 0 after a reload.
  void SetInt(std::string_view key, int value) { SetInt64(key, value); }
  void SetInt64(std::string_view key, int64_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  int Count() const { return static_cast<int>(entries_.size()); }

  // Commits the pending changes now (the app calls it on background and quit). True when
  // nothing is left pending.
  bool Save();
  bool HasUnsavedChanges() const { return dirtyCount_ > 0 || clearAll_ || !deleted_.empty(); }
  // Transactions committed so far.
  int64_t GetCommitCount() const { return commitCount_; }

  // Every entry as "key<TAB>kind<TAB>value" lines sorted by key (texts with \\, \n, \t and \r
  // escaped; floats in the shortest form that reads back exactly), to compare two runs.
  std::string Dump() const;

 private:
  struct Entry {
    Kind kind = Kind::Int;
    int64_t i = 0;
    double f = 0;
    std::string s;
    bool dirty = false;   // changed since the last commit
    bool stored = false;  // present in the database
  };
  using Map = std::map<std::string, Entry, std::less<>>;
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  const Entry* Find(std::string_view key) const;
  Entry& Write(std::string_view key, Kind kind);
  void MarkDirty(Entry& e);
  void CloseDatabase();
  void StartInMemory();
  bool OpenDatabase(const std::string& path, std::string& why, bool& unusable);
  bool Commit();

  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement begin_, commit_, rollback_, upsert_, delete_, clear_;
  FileLock lock_;
  std::string path_;
  std::string movedAside_;
  Map entries_;
  std::vector<std::string> deleted_;  // stored keys deleted since the last commit
  int dirtyCount_ = 0;
  bool clearAll_ = false;
  bool failing_ = false;  // the last commit failed (logged once per streak)
  int64_t commitCount_ = 0;
};

}  // namespace engine
